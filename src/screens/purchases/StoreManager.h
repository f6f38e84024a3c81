#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Forward.h"

namespace mt {

struct StoreProduct {
    std::string id;
    /// In hundredths.
    int price = 0;

    std::string PriceText() const;
};

/// The store front. Its only store is a local one for testing, which charges nothing: a purchase is a sheet to confirm
/// or cancel. Unless that store is opened, the store front fails to start, as on a device without a store, and nothing
/// is on sale for money. Product ids may be given in any case.
class StoreManager : public SingletonTrellact<StoreManager> {
public:
    static constexpr bool MadeFromTemplate = true;

    /// For developers and tests only; to be called before the store front is first reached.
    static void OpenTestStore(bool open);

    /// With the product's id. Every purchase ends in one of the two.
    Signal<std::string> OnPurchaseComplete, onPurchaseFailed;

    static std::string ProductId(std::string_view inappId);
    /// Null for what is not on sale.
    static const StoreProduct* Find(std::string_view inappId);
    /// Empty for what is not on sale.
    static std::string PriceOf(std::string_view inappId);

    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_prices)); }
    /// A store that failed to start stays, and sells nothing.
    bool IsInitialized() const { return !_products.empty(); }
    void Purchase(std::string_view inappId);

private:
    void OnAwake() override;
    void Register(std::string_view inappId);
    void Fail(const std::string& id, std::string_view reason);

    OrderedMap<std::string, int> _prices;
    std::vector<StoreProduct> _products;
};

/// Asks whether a test purchase is to go through.
class PurchaseSheet : public Component {
public:
    void Declare(Fields& fields) override;
    void Ask(const StoreProduct& product, std::function<void(bool confirmed)> answer);

private:
    void OnCreate() override;
    void OnDisable() override;

    Ref<Label> _text;
    Ref<Button> _yesButton, _noButton;
    std::function<void(bool)> _answer;
    bool _confirmed = false;
};

} // namespace mt
