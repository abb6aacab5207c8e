#pragma once
// The application's title and the name of its help file, kept apart from the application
// object so that the help window and the message boxes read them without it. The
// application sets them (TApplication::SetTitle, SetHelpFile); both are Windows-1251
// text, empty until set.

#include <string>

const std::string& ApplicationTitle();
void SetApplicationTitle(std::string title);

const std::string& ApplicationHelpFile();
void SetApplicationHelpFile(std::string helpFile);
