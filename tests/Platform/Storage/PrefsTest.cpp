// The process-wide store slot: in memory until set, back to a fresh in-memory store on reset.
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Platform/StaticState.h"
#include "Platform/Storage/MemoryPrefsStore.h"
#include "Platform/Storage/Prefs.h"
#include "Support/EngineTest.h"

namespace {

using Platform::Prefs;

// Checks the one store slot that the whole process shares through static calls. The tests follow
// it from its in-memory start through replacement, reset and a refused null. Because the slot
// outlives a single test, they rely on the engine fixture for a known starting state.
class StoragePrefsSlot : public TestSupport::EngineTest {};

TEST_F(StoragePrefsSlot, StartsWithAnInMemoryStore) {
  EXPECT_NE(dynamic_cast<Platform::MemoryPrefsStore*>(&Prefs::Store()), nullptr);
  Prefs::Store().SetInt("k", 3);
  EXPECT_EQ(Prefs::Store().GetInt("k"), 3);
}

TEST_F(StoragePrefsSlot, SetStoreReplacesTheStoreEveryoneReaches) {
  auto store = std::make_unique<Platform::MemoryPrefsStore>();
  store->SetString("from", "set store");
  // Taken before the move, which leaves the unique_ptr null. The address later proves that the
  // slot holds this very object and not a copy.
  auto* raw = store.get();
  Prefs::SetStore(std::move(store));

  EXPECT_EQ(&Prefs::Store(), raw);
  EXPECT_EQ(Prefs::Store().GetString("from"), "set store");
}

TEST_F(StoragePrefsSlot, ResetPutsBackAFreshInMemoryStore) {
  Prefs::SetStore(std::make_unique<Platform::MemoryPrefsStore>());
  Prefs::Store().SetInt("left over", 1);

  Platform::StaticState::ResetAll();

  EXPECT_FALSE(Prefs::Store().HasKey("left over"));
  EXPECT_NE(dynamic_cast<Platform::MemoryPrefsStore*>(&Prefs::Store()), nullptr);
}

TEST_F(StoragePrefsSlot, NullStoreIsRefusedAndTheStoreKept) {
  Prefs::Store().SetInt("kept", 1);
  // The refusal must come before the old store is let go, as the next check still reads from it.
  EXPECT_THROW(Prefs::SetStore(nullptr), std::invalid_argument);
  EXPECT_EQ(Prefs::Store().GetInt("kept"), 1);
}

}  // namespace
