// The base of every object that receives events: windows, and the program's own objects that
// hold bound callbacks.
#pragma once

class TEventHandler {
  public:
    virtual ~TEventHandler() = default;
    // The event-table lookup of the framework: an object without a table finds nothing.
    virtual bool Find(unsigned /*message*/) { return false; }
};
