#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>

#include "platform/display/Container.h"

namespace melvix::panelkit {

// What an application may plug into the kit.

/// The functions that scripts can call, by name. The one named "string" gets the name and text of edited fields.
using CommandCaller = QHash<QString, std::function<void(const QStringList& arguments)>>;

class ITipDisplayer {
public:
    static constexpr int DEFAULT_WIDTH = 130;

    virtual ~ITipDisplayer() = default;
    virtual void init(Container& container) = 0;
    virtual void setTipMsg(const QString& title, const QString& msg, int width = DEFAULT_WIDTH) = 0;
    virtual void closeTip() = 0;
};

/// A widget that can reload what it shows from the binding source.
class IProBindingSupport {
public:
    virtual ~IProBindingSupport() = default;
    virtual void update() = 0;
};

/// A layout host that wants the widgets that have a `binding`.
class IProBindingContainer {
public:
    virtual ~IProBindingContainer() = default;
    virtual void addBinder(const Ref<IProBindingSupport>& binder) = 0;
};

class IUserInfoDisplayer {
public:
    virtual ~IUserInfoDisplayer() = default;
    virtual void update() = 0;
};

/// The source of bound properties.
class IUserInfoContainer {
public:
    virtual ~IUserInfoContainer() = default;
    virtual void addDisplayer(const Ref<IUserInfoDisplayer>& displayer) = 0;
    virtual void removeDisplayer(const Ref<IUserInfoDisplayer>& displayer) = 0;
    virtual QVariant getPro(const QString& name) = 0;
};

}  // namespace melvix::panelkit
