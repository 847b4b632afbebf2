#pragma once
// Validations of authored content, one per kind (catalogue, level scenes, translations, ...), run by
// `skylanes content check`. A kind registers itself with one line:
//   static ContentCheckRegistration sceneCheck("level scenes", [] { checkLevelScenes(); });
// A check throws ContentError (file, field, cause) for the first fault it finds. Registrations in the game's
// static library only run when their file is linked, so register from src/app/content_checks.cpp.
#include <functional>
#include <string>
#include <vector>

namespace content {
using Check = std::function<void()>;

struct NamedCheck {
  std::string name;
  Check run;
};

void registerCheck(const std::string& name, Check check);
// Every registered check, in registration order.
const std::vector<NamedCheck>& checks();

struct CheckFailure {
  std::string check;
  std::string message;  // "file: field: cause"
};
// Runs every check; returns the failures, each fault once (empty when all content is sound).
std::vector<CheckFailure> runChecks();
}  // namespace content

struct ContentCheckRegistration {
  ContentCheckRegistration(const std::string& name, content::Check check) { content::registerCheck(name, std::move(check)); }
};
