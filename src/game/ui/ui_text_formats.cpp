/*
 * Builds the money, order and profit texts as plain strings from integers through std::to_string.
 * The functions share no state and don't call each other, so one text can be changed without
 * touching another.
 */
#include "game/ui/ui_text_formats.h"

namespace game {

std::string FormatMoney(std::int32_t money) { return std::to_string(money); }

std::string FormatOrderCount(std::int32_t completed, std::int32_t overall) {
  return "Order " + std::to_string(completed) + "/" + std::to_string(overall);
}

std::string FormatOrderIncome(std::int32_t income) { return "YOU WILL GET: " + std::to_string(income); }

std::string FormatOrderProgress(const OrderData& data, bool onlyNumbers) {
  // The blank follows the slash only: 3 of 5 gives "3/ 5".
  std::string numbers = std::to_string(data.BuildingsPowered) + "/ " + std::to_string(data.BuildingsInOrder);
  return onlyNumbers ? numbers : "Connected: " + numbers;
}

// The running profit has no blank after its plus sign; the summary's has one.
std::string FormatRunningProfit(std::int32_t profit) {
  return profit >= 0 ? "Profit: +" + std::to_string(profit) : "Profit: " + std::to_string(profit);
}

std::string FormatSummaryIncome(std::int32_t earned) { return "INCOME: " + std::to_string(earned); }

std::string FormatSummaryCosts(std::int32_t spent) { return "COSTS: " + std::to_string(spent); }

std::string FormatSummaryProfit(std::int32_t profit) {
  // Only the plus is added by hand, since std::to_string brings the minus itself: 0 gives "+ 0",
  // -40 gives "-40".
  return profit >= 0 ? "+ " + std::to_string(profit) : std::to_string(profit);
}

}  // namespace game
