#pragma once
// A translation made in code: a language and its texts by key.
#include <memory>

#include "progress/localization.h"

inline std::shared_ptr<Localization> translation(int language, Localization::Pairs texts) {
  auto l = std::make_shared<Localization>();
  l->language = language;
  l->setPairs(std::move(texts));
  return l;
}
