#include "plugins/dzr/attached_sdk.h"
#include "plugins/dzr/extra_entries.h"
#include "plugins/dzr/kq_adjust.h"

namespace DODuzuvozav::Plugin::DZR {
namespace {

using OptionalText = KQAdjust::OptionalText;
using enum Sdk::ParameterKind;

OptionalText Lookup(const TextMap& map, const std::string& key) {
  const std::string* value = map.Find(key);
  return value ? OptionalText(*value) : std::nullopt;
}

void SetOrRemove(TextMap& map, const std::string& key, const OptionalText& value) {
  if (value) {
    map[key] = *value;
  } else {
    map.erase(key);
  }
}

std::string SummaryOf(const std::vector<ExtraEntry>& entries) {
  std::string text;
  for (const ExtraEntry& entry : entries) {
    text += fmt::format("{}{}:{}", text.empty() ? "" : ", ", entry.key, entry.Text());
  }
  return "{" + text + "}";
}

void Send(const auto& record) {
  CallSdk([&](Sdk& sdk) { sdk.Track(record); });
}

}  // namespace

OptionalText KQAdjust::ToEventToken(const std::string& name) const {
  const auto& config = setting->AdjustConfig;
  return config ? Lookup(config->EventName2TokenMap, name) : std::nullopt;
}

OptionalText KQAdjust::GetDefaultEventPartnerParameter(const std::string& key) const {
  return Lookup(defaultEventPartnerParamDic, key);
}

void KQAdjust::SetDefaultEventPartnerParameter(const std::string& key, const OptionalText& value) {
  SetOrRemove(defaultEventPartnerParamDic, key, value);
}

bool KQAdjust::RemoveDefaultEventPartnerParameter(const std::string& key) {
  return defaultEventPartnerParamDic.erase(key);
}

OptionalText KQAdjust::GetDefaultEventCallbackParameter(const std::string& key) const {
  return Lookup(defaultEventCallbackParamDic, key);
}

void KQAdjust::SetDefaultEventCallbackParameter(const std::string& key, const OptionalText& value) {
  SetOrRemove(defaultEventCallbackParamDic, key, value);
}

bool KQAdjust::RemoveDefaultEventCallbackParameter(const std::string& key) {
  return defaultEventCallbackParamDic.erase(key);
}

TrackedParameters KQAdjust::DefaultParameters() const {
  return {.callback = {defaultEventCallbackParamDic.begin(), defaultEventCallbackParamDic.end()},
          .partner = {defaultEventPartnerParamDic.begin(), defaultEventPartnerParamDic.end()}};
}

void KQAdjust::TrackEvent(std::string eventToken, const LuaTableRef& table) const {
  TrackedEvent event{.token = std::move(eventToken), .parameters = DefaultParameters()};
  const auto entries = ExtraEntry::AllOf(table);
  for (const ExtraEntry& entry : entries) {
    if (entry.key == "Revenue") {
      event.revenue = entry.Revenue();
      logger->Debug("TrackRevenue[double amount{0}, string currency{1}]", event.revenue->amount,
                    event.revenue->currency.value_or(""));
    } else if (entry.key == "TransactionId") {
      event.transactionId = entry.Text();
    } else if (entry.key == "CallbackId") {
      event.callbackId = entry.Text();
    } else {
      entry.AddTo(event.parameters);
    }
  }
  logger->Debug([&] {
    return GenerateLogMsg("TackEvent[" + event.token + "]", table ? SummaryOf(entries) : "");
  });
  Send(event);
}

void KQAdjust::TrackAdRevenue(std::string source, const LuaTableRef& table) const {
  TrackedAdRevenue ad{.source = std::move(source), .parameters = DefaultParameters()};
  for (const ExtraEntry& entry : ExtraEntry::AllOf(table)) {
    if (entry.key == "revenue") {
      ad.revenue = entry.Revenue();
    } else if (entry.key == "setAdImpressionsCount") {
      ad.impressions = entry.Integer();
    } else if (entry.key == "adRevenueNetwork") {
      ad.network = entry.Text();
    } else if (entry.key == "adRevenueUnit") {
      ad.unit = entry.Text();
    } else if (entry.key == "adRevenuePlacement") {
      ad.placement = entry.Text();
    } else {
      entry.AddTo(ad.parameters);
    }
  }
  Send(ad);
}

void KQAdjust::TrackAppStoreSubscription(std::string price, std::string currency,
                                         std::string transactionId, std::string receipt,
                                         const LuaTableRef& table) const {
  TrackedAppStoreSubscription subscription{.price = std::move(price),
                                           .currency = std::move(currency),
                                           .transactionId = std::move(transactionId),
                                           .receipt = std::move(receipt),
                                           .parameters = DefaultParameters()};
  for (const ExtraEntry& entry : ExtraEntry::AllOf(table)) {
    if (entry.key == "transactionDate") {
      subscription.transactionDate = entry.Text();
    } else if (entry.key == "salesRegion") {
      subscription.salesRegion = entry.Text();
    } else {
      entry.AddTo(subscription.parameters);
    }
  }
  Send(subscription);
}

void KQAdjust::TrackPlayStoreSubscription(std::string price, std::string currency, std::string sku,
                                          std::string orderId, std::string signature,
                                          std::string purchaseToken,
                                          const LuaTableRef& table) const {
  TrackedPlayStoreSubscription subscription{.price = std::move(price),
                                            .currency = std::move(currency),
                                            .sku = std::move(sku),
                                            .orderId = std::move(orderId),
                                            .signature = std::move(signature),
                                            .purchaseToken = std::move(purchaseToken),
                                            .parameters = DefaultParameters()};
  for (const ExtraEntry& entry : ExtraEntry::AllOf(table)) {
    if (entry.key == "purchaseTime") {
      subscription.purchaseTime = entry.Text();
    } else {
      entry.AddTo(subscription.parameters);
    }
  }
  Send(subscription);
}

void KQAdjust::TrackThirdPartySharing(bool isEnabled, const LuaTableRef& table) const {
  TrackedSharing sharing{.isEnabled = isEnabled};
  for (const ExtraEntry& entry : ExtraEntry::AllOf(table)) {
    sharing.options.push_back(entry.SharingOption());
  }
  Send(sharing);
}

void KQAdjust::TrackMeasurementConsent(bool measurementConsent) const {
  CallSdk(&Sdk::TrackMeasurementConsent, measurementConsent);
}

void KQAdjust::UpdateConversionValue(int conversionValue) const {
  CallSdk(&Sdk::UpdateConversionValue, conversionValue);
}

void KQAdjust::AddSessionCallbackParameter(const std::string& key, const std::string& value) const {
  logger->Debug(LogValues("AddSessionCallbackParameter", key, "->", value));
  CallSdk(&Sdk::AddSessionParameter, Callback, key, value);
}

void KQAdjust::RemoveSessionCallbackParameter(const std::string& key) const {
  logger->Debug(LogValues("RemoveSessionCallbackParameter", key));
  CallSdk(&Sdk::RemoveSessionParameter, Callback, key);
}

void KQAdjust::ResetSessionCallbackParameters() const {
  logger->Debug("ResetSessionCallbackParameters");
  CallSdk(&Sdk::ResetSessionParameters, Callback);
}

void KQAdjust::AddSessionPartnerParameter(const std::string& key, const std::string& value) const {
  logger->Debug(LogValues("AddSessionPartnerParameter", key, "->", value));
  CallSdk(&Sdk::AddSessionParameter, Partner, key, value);
}

void KQAdjust::RemoveSessionPartnerParameter(const std::string& key) const {
  logger->Debug(LogValues("RemoveSessionPartnerParameter", key));
  CallSdk(&Sdk::RemoveSessionParameter, Partner, key);
}

void KQAdjust::ResetSessionPartnerParameters() const {
  logger->Debug("ResetSessionPartnerParameters");
  CallSdk(&Sdk::ResetSessionParameters, Partner);
}

void KQAdjust::SendFirstPackages() const {
  logger->Debug("SendFirstPackages");
  CallSdk(&Sdk::SendFirstPackages);
}

}  // namespace DODuzuvozav::Plugin::DZR
