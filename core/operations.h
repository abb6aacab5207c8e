#pragma once
// The two-operand arithmetic: ApplyOperator for + - * / % and RaisePower for ^.

// left <op> right in extended precision: '+', '-', '*', '/', '%' ((left / 100) * right).
// Any other character ('^' too) gives 0 and leaves the flag alone. Division by zero (+0
// or -0, whatever the left operand): errorFlag := true, then the box
// "Делить на 0 нельзя !!!" / "ОШИБКА!!!" / 0x1030, result 0. The flag is never set back
// to false. Any failure inside, an overflow or a failure of the message box itself,
// raises ERangeError "Результат = до фига" instead; underflow is silent.
//   ApplyOperator('%', flag, 50, 200) == 100;  ApplyOperator('/', flag, 10, 4) == 2.5
long double ApplyOperator(char op, bool& errorFlag, long double left, long double right);

// base ^ exponent as an extended value, formed as exp(exponent * ln|base|). In this
// order: exponent 0 gives 1, base 1 gives 1, base 0 gives 0 for a positive exponent;
// a negative base needs a whole exponent and gives a negative result for an odd one.
// A result below the extended range becomes 0 silently.
// Fails with EPowerException: "Результат - бесконечное значение" (0 ^ negative),
// "Не могу подсчитать в уме" (negative base, exponent not whole),
// "Результат - ну, очень много" (beyond the extended range).
//   RaisePower(2, 10) == 1024;  RaisePower(-2, 3) == -8;  RaisePower(0, 0) == 1
long double RaisePower(double base, double exponent);

// Rounds an extended value to double precision (to nearest), as the power's operands
// are. Fails with EOverflow when the rounded magnitude exceeds the double range; values
// below it become denormals or 0 silently.
//   RoundToDouble(1.5) == 1.5;  RoundToDouble(1E309) -> EOverflow
double RoundToDouble(long double value);
