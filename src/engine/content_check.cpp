#include "engine/content_check.h"

#include <exception>

#include "engine/content.h"

namespace content {
namespace {
std::vector<NamedCheck>& table() {
  static std::vector<NamedCheck> checks;
  return checks;
}
}  // namespace

void registerCheck(const std::string& name, Check check) { table().push_back({name, std::move(check)}); }

const std::vector<NamedCheck>& checks() { return table(); }

std::vector<CheckFailure> runChecks() {
  std::vector<CheckFailure> failures;
  // Several checks read the same files: a fault in one is reported by the first check that meets it.
  auto note = [&failures](const std::string& check, const std::string& message) {
    for (const CheckFailure& f : failures)
      if (f.message == message) return;
    failures.push_back({check, message});
  };
  for (const NamedCheck& check : table()) {
    try {
      check.run();
    } catch (const std::exception& e) {
      // Faults that are not content errors still fail the check instead of aborting the others.
      note(check.name, e.what());
    }
  }
  return failures;
}
}  // namespace content
