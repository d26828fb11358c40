#pragma once

#include "platform/io/Fetch.h"

namespace melvix::platform {

/// The fetch of a local file, read on a worker. It refuses every URL that names none.
class FileFetch : public Fetch {
private:
    void begin(const QString& url) override;
    void proceed() override;

    void readNext();

    QString _path;
    qint64 _offset = 0;
    bool _reading = false;
    std::optional<Result<QByteArray>> _ready;  ///< read, and not delivered yet
};

}  // namespace melvix::platform
