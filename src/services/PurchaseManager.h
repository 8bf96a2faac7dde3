#pragma once
// The in-app purchase manager. Its one product removes advertising. No
// purchase service is connected in this build: every operation does nothing
// and calls nothing back, and the no-ads flag in the profile stays as it is.
// A connected version sets it with the profile manager's SetNoAds and saves
// when "noads" is bought or restored.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"

class PurchaseManager : public zx::Component {
public:
    using Callback = std::function<void(int32_t)>;

    static const std::string kProductNoads;
    static constexpr int32_t kResultOk = 1;
    static constexpr int32_t kResultFailed = 2;

    const std::string kStatusMsgPurchasing = "Product purchasing...";
    const std::string kStatusMsgPurchased = "Product purchased!";
    const std::string kStatusMsgFailed = "Transaction failed!";
    const std::string kStatusMsgRestore = "Products restored!";

    enum class PrgCtrl : int32_t { Null = 0, FadeIn = 1, PopUp = 2, FadeOut = 3 };
    enum class TransactionStatus : int32_t {
        None = 0,
        Purchasing = 1,
        Purchased = 2,
        Failed = 3,
        Restoring = 4,
        Restored = 5
    };
    struct Transaction {
        Callback callback;
        TransactionStatus status = TransactionStatus::None;
        std::string msg;
    };

    PrgCtrl prgCtrl = PrgCtrl::Null;
    Transaction transaction;
    bool restore = false;

    /// Registers itself as iapManager.
    void Awake() override;

    void GetProducts() {}
    void PurchaseProduct(const std::string& /*aProduct*/, const Callback& /*aCallback*/) {}
    void RestoreTransactions(const Callback& /*aCallback*/) {}
    void RestoreTransactions() {}

private:
    void Initiate() {}
    void ApplyPurchase(const std::string& /*aProduct*/) {}
    void TransactionStart(const Callback& /*aCallback*/) {}
    void OnTransactionStatus(TransactionStatus /*aStatus*/, const std::string& /*aMsg*/) {}
    void TransactionEnd() {}
    void TransactionCallback(int32_t /*aResult*/) {}
};
