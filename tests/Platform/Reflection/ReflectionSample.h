// A small family of sample types, with their names and one explicit registration function, as a module has.
#pragma once

#include <string>

#include "Platform/Reflection/TypeBuilder.h"
#include "Platform/Reflection/TypeName.h"

namespace Sample {

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};

class INamed {
 public:
  virtual ~INamed() = default;
  virtual std::string Name() const = 0;
};

// An interface that extends another: its implementers are IGreeters too.
class ILoudGreeter : public IGreeter {
 public:
  virtual int Volume() const = 0;
};

// INamed is the second base, so an INamed* does not share the object's address.
class Greeter : public IGreeter, public INamed {
 public:
  std::string Greet() const override { return "hello"; }
  std::string Name() const override { return name; }

  std::string name = "plain";
  int count = 2;
};

class LoudGreeter : public ILoudGreeter, public INamed {
 public:
  std::string Greet() const override { return "HELLO"; }
  int Volume() const override { return 11; }
  std::string Name() const override { return "loud"; }
};

// Abstract but not an interface.
class GreeterBase : public IGreeter {
 public:
  virtual void Prepare() = 0;
};

class PoliteGreeter : public GreeterBase {
 public:
  explicit PoliteGreeter(std::string title) : _title(std::move(title)) {}
  std::string Greet() const override { return "good day, " + _title; }
  void Prepare() override {}

 private:
  std::string _title;
};

// Declared with a name but never registered.
class StrayGreeter : public IGreeter {
 public:
  std::string Greet() const override { return "psst"; }
};

namespace Deep {
struct Settings {
  int level = 1;
};
}  // namespace Deep

}  // namespace Sample

struct GlobalThing {};

TOLPA_TYPE_NAME(Sample::IGreeter, "Sample", "IGreeter");
TOLPA_TYPE_NAME(Sample::INamed, "Sample", "INamed");
TOLPA_TYPE_NAME(Sample::ILoudGreeter, "Sample", "ILoudGreeter");
TOLPA_TYPE_NAME(Sample::Greeter, "Sample", "Greeter");
TOLPA_TYPE_NAME(Sample::LoudGreeter, "Sample", "LoudGreeter");
TOLPA_TYPE_NAME(Sample::GreeterBase, "Sample", "GreeterBase");
TOLPA_TYPE_NAME(Sample::PoliteGreeter, "Sample", "PoliteGreeter");
TOLPA_TYPE_NAME(Sample::StrayGreeter, "Sample", "StrayGreeter");
TOLPA_TYPE_NAME(Sample::Deep::Settings, "Sample.Deep", "Settings");
TOLPA_TYPE_NAME(GlobalThing, "", "GlobalThing");

namespace Sample {

// The module's one registration function: one line per type.
inline void RegisterTypes() {
  using Platform::Reflection::Reflect;
  Reflect<IGreeter>().AsInterface().Register();
  Reflect<INamed>().AsInterface().Register();
  Reflect<ILoudGreeter>().AsInterface().Interface<IGreeter>().Register();
  Reflect<Greeter>()
      .Interface<IGreeter>()
      .Interface<INamed>()
      .Creatable()
      .Fields([](const Greeter& greeter) {
        return Platform::Reflection::FieldList{{"name", greeter.name}, {"count", std::to_string(greeter.count)}};
      })
      .Register();
  Reflect<GreeterBase>().Interface<IGreeter>().Register();
  Reflect<LoudGreeter>().Interface<ILoudGreeter>().Interface<INamed>().Creatable().Register();
  Reflect<PoliteGreeter>()
      .Interface<GreeterBase>()
      .Factory([] { return std::make_shared<PoliteGreeter>("madam"); })
      .Register();
  Reflect<Deep::Settings>().Creatable().Register();
}

}  // namespace Sample
