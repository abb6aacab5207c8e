#pragma once
// Runs a function on a new thread, made with the system's own call: CreateThread on
// Windows, whose threads start with the x87 at 53-bit precision (those of std::thread
// and _beginthreadex get the run time's set-up first); std::thread elsewhere. Returns
// when the thread has ended.
void RunOnBareThread(void (*function)(void*), void* argument);
