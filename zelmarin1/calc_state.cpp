/*
 * Defines the one shared state object; its AngleInDegrees refers to the core's flag.
 */
#include "zelmarin1/calc_state.h"

TCalcState CalcState;
