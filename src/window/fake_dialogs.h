#pragma once
// For tests: the window's dialogs answered from scripts the test fills.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "window/window_ports.h"

namespace korvalin {

// Each question takes the next answer of its script; an empty script is a cancel.
class FakeDialogs : public Dialogs {
 public:
  FakeDialogs() = default;
  // Every question and message also goes to `log` as a line, in the order they come.
  explicit FakeDialogs(std::vector<std::string>& log) : log_(&log) {}

  std::optional<std::string> OpenPlan(const std::string& initialFolder, const std::string& fileName,
                                      const PlanKind& kind) override {
    Note("open: " + initialFolder + " | " + fileName + " | " + kind.extension);
    return Next(plans);
  }
  std::optional<std::string> SavePln(const std::string& initialFolder, const std::string& fileName) override {
    Note("save: " + initialFolder + " | " + fileName);
    return Next(plns);
  }
  std::optional<std::string> BrowseFolder(const std::string& caption) override {
    Note("folder: " + caption);
    captions.push_back(caption);
    return Next(folders);
  }
  void Message(const std::string& text, MessageKind kind) override {
    Note("message: " + text);
    messages.push_back(text);
    kinds.push_back(kind);
  }
  bool Ask(const std::string& question) override {
    Note("ask: " + question);
    questions.push_back(question);
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }

  std::deque<std::optional<std::string>> plans, plns, folders;
  std::vector<std::string> messages, captions, questions;
  std::vector<MessageKind> kinds;
  std::deque<bool> answers;  // to Ask, in turn; No once they run out

 private:
  void Note(const std::string& line) {
    if (log_) log_->push_back(line);
  }
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& script) {
    if (script.empty()) return std::nullopt;
    std::optional<std::string> answer = script.front();
    script.pop_front();
    return answer;
  }

  std::vector<std::string>* log_ = nullptr;
};

}  // namespace korvalin
