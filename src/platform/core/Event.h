#pragma once

#include <QString>

#include <string_view>

#include "platform/core/Basics.h"

namespace melvix::platform {

class EventDispatcher;

/// The name of a kind of event. Two kinds are the same when their names are.
class EventName {
public:
    constexpr EventName() = default;
    /// `text` must outlive the name: give a literal.
    constexpr explicit EventName(std::string_view text) : _text(text) {}

    constexpr bool operator==(const EventName&) const = default;
    QString text() const { return QString::fromUtf8(_text.data(), qsizetype(_text.size())); }

private:
    std::string_view _text;
};

/// A name together with the class of the events that carry it, so that handlers are checked at compile time.
template <class E>
struct EventType : EventName {
    using EventName::EventName;
};

class Event {
public:
    enum class Phase { Capturing, AtTarget, Bubbling };

    static constexpr EventType<Event> ACTIVATE{"activate"};
    static constexpr EventType<Event> ADDED{"added"};
    static constexpr EventType<Event> ADDED_TO_STAGE{"addedToStage"};
    static constexpr EventType<Event> CANCEL{"cancel"};
    static constexpr EventType<Event> CHANGE{"change"};
    static constexpr EventType<Event> CLOSE{"close"};
    static constexpr EventType<Event> COMPLETE{"complete"};
    static constexpr EventType<Event> DEACTIVATE{"deactivate"};
    /// Sent 60 times a second to every dispatcher that has a listener for it, on the stage or not.
    static constexpr EventType<Event> ENTER_FRAME{"enterFrame"};
    static constexpr EventType<Event> OPEN{"open"};
    static constexpr EventType<Event> REMOVED{"removed"};
    static constexpr EventType<Event> REMOVED_FROM_STAGE{"removedFromStage"};
    static constexpr EventType<Event> RESIZE{"resize"};
    static constexpr EventType<Event> SELECT{"select"};

    explicit Event(EventName type, bool bubbles = false, bool cancelable = false)
        : _type(type), _bubbles(bubbles), _cancelable(cancelable) {}
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    EventName type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }
    Phase eventPhase() const { return _phase; }

    /// Where the event arose, and whose listener is running. Both are valid only during the dispatch.
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }

    /// The remaining listeners of the current target still run.
    void stopPropagation() { _stopped = true; }
    void stopImmediatePropagation() { _stopped = _stoppedAtOnce = true; }
    void preventDefault() { _defaultPrevented = _cancelable; }
    bool isDefaultPrevented() const { return _defaultPrevented; }

private:
    friend class EventDispatcher;
    friend class Frames;

    EventName _type;
    bool _bubbles;
    bool _cancelable;
    bool _stopped = false;
    bool _stoppedAtOnce = false;
    bool _defaultPrevented = false;
    Phase _phase = Phase::AtTarget;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
};

/// An event that carries a text.
class TextEvent : public Event {
public:
    /// A click on an "event:" link of a text field; the text is what follows the colon.
    static constexpr EventType<TextEvent> LINK{"link"};
    /// Text about to be typed into a field; cancelling keeps it out.
    static constexpr EventType<TextEvent> TEXT_INPUT{"textInput"};

    TextEvent(EventName type, QString text, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable), text(std::move(text)) {}

    QString text;
};

/// A failure of asynchronous work; the text says why.
class ErrorEvent : public TextEvent {
public:
    static constexpr EventType<ErrorEvent> ERROR{"error"};
    static constexpr EventType<ErrorEvent> IO_ERROR{"ioError"};

    using TextEvent::TextEvent;
};

class ProgressEvent : public Event {
public:
    static constexpr EventType<ProgressEvent> PROGRESS{"progress"};

    ProgressEvent(EventName type, qint64 loaded, qint64 total) : Event(type), bytesLoaded(loaded), bytesTotal(total) {}

    qint64 bytesLoaded;
    qint64 bytesTotal;  ///< 0 when not known
};

}  // namespace melvix::platform
