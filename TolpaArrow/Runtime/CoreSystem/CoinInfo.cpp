// The coin ledger's rules, in saturating 64-bit arithmetic.
#include "TolpaArrow/Runtime/CoreSystem/CoinInfo.h"

#include <limits>

#include "Engine/Core/Debug.h"

namespace TolpaArrow {
namespace {

// Derives the total from three counters instead of storing it. Adding or spending changes one
// counter, appends to the history and then fires the event, so listeners see the finished change.
// SetCoinExplicitly goes through the same two paths.
constexpr std::int64_t TOP = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t BOTTOM = std::numeric_limits<std::int64_t>::min();

std::int64_t Add(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // A sum overflows only when both operands share a sign, so b alone tells the limit.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? TOP : BOTTOM;
  return sum;
}

// The lowest value has no positive counterpart in 64 bits.
std::int64_t Negate(std::int64_t value) { return value == BOTTOM ? TOP : -value; }

}  // namespace

std::int64_t CoinInfo::TotalCoin() const { return Add(Add(earnedCoin, purchasedCoin), spentCoin); }

void CoinInfo::AddCoin(const Transaction& transaction, const Engine::Object* source) {
  auto& counter = transaction.isEarned ? earnedCoin : purchasedCoin;
  counter = Add(counter, transaction.value);
  transactionHistory.push_back(transaction);
  InvokeOnCoinUpdated(source);
}

bool CoinInfo::SpendCoin(const Transaction& transaction) {
  std::int64_t value = transaction.value;
  if (value > 0) {
    Engine::Debug::LogWarning("Spend coin should be negative");
    value = Negate(value);
  }
  // With a total of 100, a value of -120 gives -20 and is refused before anything changes.
  if (Add(TotalCoin(), value) < 0) {
    Engine::Debug::LogWarning("Not enough coin to spend");
    return false;
  }
  spentCoin = Add(spentCoin, value);
  transactionHistory.push_back(Transaction{value, transaction.isEarned, transaction.description});
  InvokeOnCoinUpdated(nullptr);
  return true;
}

void CoinInfo::SetCoinExplicitly(std::int64_t value) {
  if (value < 0) {
    Engine::Debug::LogWarning("Coin value should be positive");
    return;
  }
  // Target 50 with total 80 gives -30, which is spent; an equal target still records a zero
  // transaction and fires the event.
  const std::int64_t difference = Add(value, Negate(TotalCoin()));
  if (difference < 0) {
    SpendCoin(Transaction{difference, false, "Set coin explicitly"});
  } else {
    AddCoin(Transaction{difference, true, "Set coin explicitly"}, nullptr);
  }
}

void CoinInfo::Reset() {
  earnedCoin = 0;
  purchasedCoin = 0;
  spentCoin = 0;
  transactionHistory.clear();
}

void CoinInfo::InvokeOnCoinUpdated(const Engine::Object* source) { OnCoinUpdated.InvokeSafe(*this, source); }

}  // namespace TolpaArrow
