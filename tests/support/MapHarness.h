// A frame of the program's shape without the program: the status bar on top and the display
// under it, 640 × 480 on the headless backend, so that the libraries below the application are
// driven and seen as the program drives and shows them. What is set up on the display (the
// shared map context, the facts, a test object) is the test's to say.
#pragma once

#include <functional>
#include <string>

#include "context/Forward.h"
#include "tests/support/Harness.h"

namespace test {

class MapHarness : public Harness {
  public:
    using SetUpFn = std::function<void(cStatusBar*, cTestDisplay*)>;
    using TearDownFn = std::function<void()>;

    // Start the frame; once it shows, `setUp` runs in its next idle step, as the program's own
    // start-up sets up there. `tearDown` runs when the frame goes, before its windows do.
    void StartFrame(SetUpFn setUp, TearDownFn tearDown = {});
    // Close the frame, which ends the run.
    void Exit();

    cStatusBar* Bar() const;
    cTestDisplay* Display() const;
    std::string StatusText() const;

  private:
    class Frame;
    Frame* frame_ = nullptr;
};

}  // namespace test
