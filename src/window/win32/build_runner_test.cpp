// The build runner under Wine, with the test's thread as the window thread: what a run
// does when the system cannot start its worker, or when the window cannot show progress.
#include "window/win32/build_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <system_error>
#include <vector>

#include "common/error.h"
#include "common/error_of.h"
#include "platform/win32/win32_text.h"
#include "window/win32/message_loop.h"

namespace korvalin {
namespace {

// Waits on the worker until the window thread has seen `flag`, so that figures are
// delivered while their run lasts; gives up rather than hang, after two minutes, which no
// loaded machine needs.
void WaitFor(const std::atomic<bool>& flag) {
  for (int i = 0; i < 12000 && !flag; ++i) Sleep(10);
}

class BuildRunnerTest : public testing::Test {
 protected:
  // A build that reports one set of figures and waits until they have been shown.
  std::function<bool(const BuildOptions&)> Reporting(int foldersDone) {
    return [this, foldersDone](const BuildOptions& options) {
      BuildProgress figures;
      figures.foldersDone = foldersDone;
      options.progress(figures);
      WaitFor(shown);
      return true;
    };
  }

  MessageLoop loop;
  std::atomic<bool> cancel{false};
  std::atomic<bool> shown{false};
};

TEST_F(BuildRunnerTest, WorkerThatCannotStartFailsTheRunAndTheNextRunBuilds) {
  const std::system_error noThread(std::make_error_code(std::errc::resource_unavailable_try_again));
  struct Case {
    const char* name;
    bool eventFails;
    std::string message;
  } cases[] = {
      {"no event", true, "Cannot start the build of the airports' database. " + ErrorText(ERROR_NOT_ENOUGH_MEMORY)},
      {"no thread", false, noThread.what()},
  };
  for (const Case& c : cases) {
    int failures = 1;
    WorkerStart start = SystemWorkerStart();
    const WorkerStart system = start;
    if (c.eventFails) {
      start.createEvent = [&] {
        if (failures-- <= 0) return system.createEvent();
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return HANDLE{nullptr};
      };
    } else {
      start.startThread = [&](std::function<void()> body) {
        if (failures-- > 0) throw noThread;
        return system.startThread(std::move(body));
      };
    }
    Win32BuildRunner runner(loop, start);
    int builds = 0;
    auto build = [&](const BuildOptions&) { return ++builds > 0; };
    EXPECT_EQ(ErrorOf([&] {
                runner.Run(
                    build, [](const BuildProgress&) {}, cancel);
              }),
              c.message)
        << c.name;
    EXPECT_EQ(builds, 0) << c.name;
    EXPECT_EQ(ErrorOf([&] {
                EXPECT_TRUE(runner.Run(
                    build, [](const BuildProgress&) {}, cancel));
              }),
              "no error")
        << c.name;
    EXPECT_EQ(builds, 1) << c.name;
  }
}

TEST_F(BuildRunnerTest, ErrorOfTheProgressDisplayEndsTheRunOnceItsWorkerHasEnded) {
  Win32BuildRunner runner(loop);
  auto failingDisplay = [&](const BuildProgress&) {
    shown = true;
    throw Error(ErrorKind::Io, "The splash window is gone.");
  };
  EXPECT_EQ(ErrorOf([&] { runner.Run(Reporting(1), failingDisplay, cancel); }), "The splash window is gone.");
  EXPECT_TRUE(shown);

  // The runner takes the next build, and its figures reach its own display.
  shown = false;
  std::vector<int> seen;
  auto display = [&](const BuildProgress& figures) {
    seen.push_back(figures.foldersDone);
    shown = true;
  };
  EXPECT_EQ(ErrorOf([&] { EXPECT_TRUE(runner.Run(Reporting(2), display, cancel)); }), "no error");
  EXPECT_EQ(seen, std::vector<int>{2});
}

}  // namespace
}  // namespace korvalin
