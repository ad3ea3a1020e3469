#pragma once
// Scripted message boxes: each expected box names a piece of its text and the answer to
// give. Every shown text is recorded; a box that was not expected is answered with Cancel
// (or OK) and counted as unexpected, which the test checks with verify().
#include <deque>
#include <string>
#include <vector>

class MsgBoxScript {
 public:
  MsgBoxScript();   // installs itself
  ~MsgBoxScript();  // restores the real box

  // The next box must contain `fragment` (byte text); it is answered with `answer`.
  MsgBoxScript& expect(const std::string& fragment, int answer = 1 /* vbOK */);
  // Every box shown so far, in order.
  const std::vector<std::string>& shown() const { return shown_; }
  std::vector<int> buttons() const { return buttons_; }
  // Empty when every expected box came and nothing else did; otherwise what went wrong.
  std::string problems() const;

 private:
  struct Step { std::string fragment; int answer; };
  std::deque<Step> steps_;
  std::vector<std::string> shown_;
  std::vector<int> buttons_;
  std::vector<std::string> unexpected_;
};

// Inside a test function: QVERIFY2 with the script's problems.
#define QVE_VERIFY_SCRIPT(script) QVERIFY2((script).problems().empty(), (script).problems().c_str())
