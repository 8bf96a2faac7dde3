#include "services/PrivacyPolicy.h"

#include "core/NotificationBus.h"
#include "services/ServiceSettings.h"
#include "services/UrlOpener.h"

void PrivacyPolicy::Start() {
    NotificationBus::AddObserver(this, "NTF_PRIVACY_POLICY");
}

void PrivacyPolicy::OnDestroy() {
    NotificationBus::RemoveObserver(this, "NTF_PRIVACY_POLICY");
}

const zx::MessageTable* PrivacyPolicy::GetMessageTable() const {
    static const zx::MessageTable table = zx::MakeMessageTable<PrivacyPolicy, Notification>(
        nullptr, {{"NTF_PRIVACY_POLICY", &PrivacyPolicy::NTF_PRIVACY_POLICY}});
    return &table;
}

void PrivacyPolicy::NTF_PRIVACY_POLICY(const Notification&) {
    UrlOpener::mOpen(ServiceSettings::kPrivacyPolicyUrl);
}
