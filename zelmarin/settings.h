#pragma once
// The program's two built-in settings, shown in the error report and the About box.
// Both are on a domain reserved for examples.

#include <string>

inline const std::string DeveloperContact = "zelmarin@example.org";
inline const std::string HomePageUrl = "https://zelmarin.example.org/";
