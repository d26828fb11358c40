#pragma once

#include "platform/display/Container.h"
#include "platform/movie/swf/EditText.h"
#include "platform/movie/view/Library.h"

namespace melvix::platform::swf {

/// Shows a text field of a movie in a font of the device.
class DeviceText : public Container {
public:
    DeviceText(Ref<Library> library, EditText field);

protected:
    void created() override;

private:
    Ref<Library> _library;
    EditText _field;
    Budget::Share _share;
};

}  // namespace melvix::platform::swf
