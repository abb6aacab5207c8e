// Calls the installed core by its public header, with its own message recorder.
#include <cstdio>
#include <string>
#include <vector>

#include "core/calc_core.h"

int main() {
  std::vector<std::string> boxes;
  // The lambda holds boxes by reference, so boxes must outlive the sink's last call; the CP1251
  // texts become UTF-8 to match the literals below.
  SetMessageSink([&](const std::string& text, const std::string& caption, unsigned flags) {
    boxes.push_back(Cp1251ToUtf8(text) + "|" + Cp1251ToUtf8(caption) + "|" + std::to_string(flags));
  });
  bool flag = false;
  const std::string sum = FormatNumber(ApplyOperator('+', flag, ParseNumber("1,5"), ParseNumber("2")));
  // Stands outside the try block because division by zero must report through flag and a box, not
  // an exception.
  ApplyOperator('/', flag, 1, 0);
  std::string failure;
  try {
    FactorialText("1755");
  } catch (const Exception& e) {
    failure = e.ClassName() + ": " + Cp1251ToUtf8(e.Message());
  }
  // 4144 is 0x1030; requiring exactly one box also checks that the sum and the failing factorial
  // showed none.
  const bool ok = sum == "3,5" && flag && boxes.size() == 1 && boxes[0] == "Делить на 0 нельзя !!!|ОШИБКА!!!|4144" &&
                  failure == "ERangeError: Сумасшедшая цифра получается !";
  std::printf("%s %s | %s | %s\n", ok ? "ok" : "FAIL", sum.c_str(), boxes.empty() ? "" : boxes[0].c_str(),
              failure.c_str());
  return ok ? 0 : 1;
}
