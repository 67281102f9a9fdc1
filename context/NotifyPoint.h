// Notification points (events without data: a button pressed, a timer expired) and bound
// callbacks (a receiver and one of its member functions, for events that carry data).
#pragma once

#include "framework/EventHandler.h"

class cNotifyPoint {
  public:
    virtual ~cNotifyPoint() = default;
    virtual void Notify() = 0;
};

template <class T>
class xNotifyPoint : public cNotifyPoint {
  public:
    using MemberFn = void (T::*)();
    xNotifyPoint(T* object, MemberFn member) : Object(object), Member(member) {}
    void Notify() override { (Object->*Member)(); }

    T* Object;
    MemberFn Member;
};

// A receiver and a member function of the receiver's class; unset while the receiver is null,
// and then its holder skips the call.
template <class... Args>
class xBoundCallback {
  public:
    using MemberFn = void (TEventHandler::*)(Args...);

    xBoundCallback() = default;
    template <class T>
    xBoundCallback(T* receiver, void (T::*member)(Args...)) {
        Set(receiver, member);
    }

    template <class T>
    void Set(T* receiver, void (T::*member)(Args...)) {
        Receiver = receiver;
        Member = receiver ? static_cast<MemberFn>(member) : nullptr;
    }
    void Clear() {
        Receiver = nullptr;
        Member = nullptr;
    }
    bool IsSet() const { return Receiver != nullptr; }
    void operator()(Args... args) const {
        if (Receiver && Member) (Receiver->*Member)(args...);
    }

    TEventHandler* Receiver = nullptr;
    MemberFn Member = nullptr;
};
