#pragma once

#include <utility>

namespace melvix::net {

/// The SDK's own access scope. A member of this type is read and written by the SDK's services and by the record
/// that holds it, and by nobody else; it reaches the record's JSON only through an accessor of that record.
template <class T>
class NSTavoSDK {
public:
    explicit NSTavoSDK(T value = {}) : _value(std::move(value)) {}

private:
    friend class ServiceUser;
    friend class ServiceComm;
    friend class ServiceHanziVector;
    friend class ServiceFileUpload;
    friend class ServiceFileDownload;
    friend class ServiceClassList;
    friend class ServiceMaterialList;
    friend struct UserInfoData;

    T& operator*() { return _value; }
    const T& operator*() const { return _value; }

    T _value;
};

}  // namespace melvix::net
