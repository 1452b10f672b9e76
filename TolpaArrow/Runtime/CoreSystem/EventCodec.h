// Callbacks inside saved records: written as null, ignored on reading, so their subscribers stay.
#pragma once

#include "Engine/Core/Event.h"
#include "Platform/Json/Json.h"

template <typename... Args>
struct Platform::Json::Codec<Engine::Event<Args...>> {
  static Value Encode(const Engine::Event<Args...>&, Flavour) { return nullptr; }
  static bool Decode(const Value&, Engine::Event<Args...>&, Flavour, ReadReport&) { return true; }
};
