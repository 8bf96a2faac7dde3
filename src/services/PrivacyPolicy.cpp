/*
 * Listens for one notification from Start until OnDestroy and answers it by opening the configured
 * privacy-policy address.
 */
#include "services/PrivacyPolicy.h"

#include "core/NotificationBus.h"
#include "services/ServiceSettings.h"
#include "services/UrlOpener.h"

void PrivacyPolicy::Start() {
    NotificationBus::AddObserver(this, Ntf::NTF_PRIVACY_POLICY);
}

void PrivacyPolicy::OnDestroy() {
    NotificationBus::RemoveObserver(this, Ntf::NTF_PRIVACY_POLICY);
}

const zx::MessageTable* PrivacyPolicy::GetMessageTable() const {
    // Built once, on the first call, and static so that the returned pointer stays valid.
    static const zx::MessageTable table = MakeNotificationTable<PrivacyPolicy>(
        nullptr, {{Ntf::NTF_PRIVACY_POLICY, &PrivacyPolicy::OnPrivacyPolicy}});
    return &table;
}

void PrivacyPolicy::OnPrivacyPolicy(const Notification&) {
    UrlOpener::Open(ServiceSettings::kPrivacyPolicyUrl);
}
