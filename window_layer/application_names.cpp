#include "window_layer/application_names.h"

#include <utility>

namespace {

struct Names {
  std::string title;
  std::string helpFile;
};

Names& TheNames() {
  static Names names;
  return names;
}

}  // namespace

const std::string& ApplicationTitle() { return TheNames().title; }
void SetApplicationTitle(std::string title) { TheNames().title = std::move(title); }

const std::string& ApplicationHelpFile() { return TheNames().helpFile; }
void SetApplicationHelpFile(std::string helpFile) { TheNames().helpFile = std::move(helpFile); }
