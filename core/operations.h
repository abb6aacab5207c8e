#pragma once
// The two-operand arithmetic: ApplyOperator for + - * / % and RaisePower for ^.

// left <op> right in extended precision: '+', '-', '*', '/', '%' ((left / 100) * right).
// Any other character gives 0. Division by zero (+0 or -0): the box
// "Делить на 0 нельзя !!!" / "ОШИБКА!!!" / 0x1030, errorFlag := true, result 0.
// Any failure inside (overflow) raises ERangeError "Результат = до фига".
//   ApplyOperator('%', flag, 50, 200) == 100
long double ApplyOperator(char op, bool& errorFlag, long double left, long double right);

// base ^ exponent as an extended value, formed as exp(exponent * ln|base|).
// Fails with EPowerException: "Результат - бесконечное значение" (0 ^ negative),
// "Не могу подсчитать в уме" (negative base, exponent not whole),
// "Результат - ну, очень много" (beyond the extended range).
//   RaisePower(2, 10) == 1024;  RaisePower(-2, 3) == -8;  RaisePower(0, 0) == 1
long double RaisePower(double base, double exponent);

// Rounds an extended value to double precision, as the power's operands are.
// Fails with EOverflow when the magnitude exceeds the double range.
double RoundToDouble(long double value);
