// GameplayDatabase: the level database as gameplay reaches it: the shared asset, or none while it is
// missing (a packaging fault, logged), so a board can still be built from a record in hand.
#pragma once

namespace TolpaArrow {

class Database;

class GameplayDatabase {
 public:
  // The shared database; null, with the asset's error line unless `quiet`, when it cannot be loaded.
  static Database* Find(bool quiet = false);
};

}  // namespace TolpaArrow
