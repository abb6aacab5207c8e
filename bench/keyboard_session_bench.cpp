// A long keyboard session through the real main window, offscreen, against the same
// keys typed into a plain QLineEdit: the cost per key of the calculator's handlers and
// repaints next to what the window system spends on a key anyway.
//
// One round of the session (27 keys, focus in Edit1, no message box):
//   " 12,5+3*4-1/2\r"   the running calculation: clear, 12,5 + 3 * 4 - 1 / 2 = 30,5
//   "\b\b7,25\r"        edit the total, a new first value, Enter: on to the operation box
//   "*"                 the operator: on to Edit2
//   " 3\r"              the second value and Enter: 21,75 in the result field
//   Up Up               back to Edit1 through Edit2
// Every key is a press and a release sent to the widget with the focus, followed by
// the processing of the events it posted (repaints included), on both sides alike.
//
// Two plain edits, both with the maximum length of Edit1 (22), take the same keys:
//   - one emptied on Enter, so that its text stays as short as the calculator's and
//     every key is really typed: the yardstick;
//   - one left alone: it is full after the first round and refuses most characters
//     afterwards, which costs only a small repaint; shown for comparison.
//
// The session is run at several lengths, and the longest is timed block by block: a key
// must cost the same at the end of a long session as at its start.
//
//   keyboard_session_bench [ROUNDS_OF_LONGEST_SESSION] [REPETITIONS]
//   keyboard_session_bench --only calculator|plain|full ROUNDS
// The second form types one session on one side, untimed, for counting instructions
// (valgrind --tool=callgrind --toggle-collect='*Type*'), which the machine's load does
// not disturb.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "window_layer/application.h"
#include "window_layer/dispatch.h"
#include "window_layer/message_box.h"
#include "zelmarin/program_forms.h"
#include "zelmarin1/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

struct KeyStroke {
  Qt::Key key;
  QString text;
};

std::vector<KeyStroke> SessionRound() {
  std::vector<KeyStroke> keys;
  auto type = [&](const char* typed) {
    for (const char* p = typed; *p != '\0'; ++p) {
      const char c = *p;
      if (c == '\r') keys.push_back({Qt::Key_Return, QString()});
      else if (c == '\b') keys.push_back({Qt::Key_Backspace, QString()});
      else keys.push_back({c == ' ' ? Qt::Key_Space : static_cast<Qt::Key>(c), QString(QChar(c))});
    }
  };
  type(" 12,5+3*4-1/2\r");
  type("\b\b7,25\r");
  type("*");
  type(" 3\r");
  keys.push_back({Qt::Key_Up, QString()});
  keys.push_back({Qt::Key_Up, QString()});
  return keys;
}

void SendKey(const KeyStroke& k, QWidget* fallback) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) target = fallback;
  QTest::sendKeyEvent(QTest::Press, target, k.key, k.text, Qt::NoModifier);
  QWidget* releaseTarget = QApplication::focusWidget();
  QTest::sendKeyEvent(QTest::Release, releaseTarget != nullptr ? releaseTarget : fallback, k.key, k.text,
                      Qt::NoModifier);
  QCoreApplication::processEvents();
}

struct Block {
  double seconds;
  double keys;
};

// Types `rounds` rounds of the session, timed in blocks of `blockRounds` rounds.
std::vector<Block> Type(const std::vector<KeyStroke>& round, int rounds, int blockRounds, QWidget* window) {
  std::vector<Block> blocks;
  for (int done = 0; done < rounds;) {
    const int n = std::min(blockRounds, rounds - done);
    const auto start = Clock::now();
    for (int r = 0; r < n; ++r) {
      for (const KeyStroke& k : round) SendKey(k, window);
    }
    blocks.push_back({std::chrono::duration<double>(Clock::now() - start).count(),
                      static_cast<double>(n) * static_cast<double>(round.size())});
    done += n;
  }
  return blocks;
}

struct SessionResult {
  std::vector<Block> blocks;
  bool correct;
};

int boxesShown = 0;
int failuresReported = 0;

SessionResult CalculatorSession(const std::vector<KeyStroke>& round, int rounds, int blockRounds) {
  CreateProgramForms();
  zelmarin->Show();
  QApplication::setActiveWindow(zelmarin->Window());
  if (!QTest::qWaitForWindowActive(zelmarin->Window())) std::fputs("the main window did not become active\n", stderr);
  zelmarin->Edit1.SetFocus();
  QCoreApplication::processEvents();
  SessionResult result{Type(round, rounds, blockRounds, zelmarin->Window()), false};
  // Every round ends with 7,25 * 3 in the result field and the focus back in Edit1.
  result.correct = Cp1251ToUtf8(zelmarin->EditResult.Text()) == "21,75" && zelmarin->Edit1.Focused() &&
                   Cp1251ToUtf8(zelmarin->Edit1.Text()) == "7,25";
  Application.DestroyForms();
  QCoreApplication::processEvents();
  return result;
}

SessionResult PlainEditSession(const std::vector<KeyStroke>& round, int rounds, int blockRounds, bool emptiedOnEnter) {
  QWidget window;
  window.resize(345, 116);
  auto* edit = new QLineEdit(&window);
  edit->setGeometry(39, 2, 228, 30);
  edit->setMaxLength(22);
  if (emptiedOnEnter) QObject::connect(edit, &QLineEdit::returnPressed, edit, &QLineEdit::clear);
  window.show();
  QApplication::setActiveWindow(&window);
  if (!QTest::qWaitForWindowActive(&window)) std::fputs("the plain window did not become active\n", stderr);
  edit->setFocus();
  QCoreApplication::processEvents();
  return {Type(round, rounds, blockRounds, &window), true};
}

double Seconds(const std::vector<Block>& blocks) {
  double s = 0;
  for (const Block& b : blocks) s += b.seconds;
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool only = argc > 3 && std::string(argv[1]) == "--only";
  const int longest = only ? std::atoi(argv[3]) : argc > 1 ? std::atoi(argv[1]) : 1000;
  const int repetitions = !only && argc > 2 ? std::atoi(argv[2]) : 5;
  if (longest < 1 || repetitions < 1) {
    std::fputs("usage: keyboard_session_bench [ROUNDS [REPETITIONS]] | --only calculator|plain|full ROUNDS\n", stderr);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  InitializeProgram(qtArgc, argv, nullptr);
  SetMessageBoxHandler([](const std::string&, const std::string&, unsigned, TMessageKind) { ++boxesShown; });
  SetFailureHook([](TObject*, const Exception&) { ++failuresReported; });

  const std::vector<KeyStroke> round = SessionRound();
  if (only) {
    const std::string side = argv[2];
    bool correct = true;
    if (side == "calculator") correct = CalculatorSession(round, longest, longest).correct;
    else PlainEditSession(round, longest, longest, side == "plain");
    std::printf("%s: %d rounds, %zu keys; message boxes %d, failures %d, ended as it should: %s\n", side.c_str(),
                longest, round.size() * static_cast<std::size_t>(longest), boxesShown, failuresReported,
                correct ? "yes" : "NO");
    Application.Finalize();
    return correct && boxesShown == 0 && failuresReported == 0 ? 0 : 1;
  }
  const double keysPerRound = static_cast<double>(round.size());
  std::vector<int> lengths;
  for (int rounds = std::max(1, longest / 100); rounds < longest; rounds *= 10) lengths.push_back(rounds);
  lengths.push_back(longest);

  // One untimed round each, so that fonts, styles and caches are warm on every side.
  CalculatorSession(round, 1, 1);
  PlainEditSession(round, 1, 1, true);
  PlainEditSession(round, 1, 1, false);

  std::printf("keys per round %zu; repetitions %d, interleaved; median per key\n\n", round.size(), repetitions);
  std::printf(
      "| keys | calculator | plain, emptied on Enter | ratio | plain, full at 22 | ratio |\n"
      "|---|---|---|---|---|---|\n");
  bool allCorrect = true;
  std::vector<std::vector<Block>> longestBlocks;
  for (int rounds : lengths) {
    std::vector<double> calculator, plain, full;
    const int blockRounds = std::max(1, rounds / 10);
    for (int i = 0; i < repetitions; ++i) {
      SessionResult c = CalculatorSession(round, rounds, blockRounds);
      allCorrect = allCorrect && c.correct;
      calculator.push_back(Seconds(c.blocks));
      plain.push_back(Seconds(PlainEditSession(round, rounds, blockRounds, true).blocks));
      full.push_back(Seconds(PlainEditSession(round, rounds, blockRounds, false).blocks));
      if (rounds == longest) longestBlocks.push_back(c.blocks);
    }
    const double keys = keysPerRound * rounds;
    const double c = Median(calculator) / keys * 1e6, p = Median(plain) / keys * 1e6, f = Median(full) / keys * 1e6;
    std::printf("| %.0f | %.1f µs | %.1f µs | %.2f | %.1f µs | %.2f |\n", keys, c, p, c / p, f, c / f);
  }

  // The longest session in tenths: the median cost per key of each tenth.
  std::printf("\nlongest session by tenths (calculator, µs per key):");
  for (std::size_t b = 0; b < longestBlocks.front().size(); ++b) {
    std::vector<double> tenth;
    for (const std::vector<Block>& blocks : longestBlocks) tenth.push_back(blocks[b].seconds / blocks[b].keys);
    std::printf(" %.1f", Median(tenth) * 1e6);
  }
  std::printf("\nmessage boxes %d, failures %d, every session ended as it should: %s\n", boxesShown, failuresReported,
              allCorrect ? "yes" : "NO");
  Application.Finalize();
  return allCorrect && boxesShown == 0 && failuresReported == 0 ? 0 : 1;
}
