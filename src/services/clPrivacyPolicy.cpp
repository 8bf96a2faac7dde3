/*
 * Opens the privacy policy page whenever NTF_PRIVACY_POLICY is posted. Start registers the
 * observer and OnDestroy removes it again, so no notice reaches a destroyed object.
 */
#include "services/clPrivacyPolicy.h"

#include "core/clNotificationCenter.h"
#include "services/clServiceSettings.h"
#include "services/clUrlOpener.h"

void clPrivacyPolicy::Start() {
    clNotificationCenter::AddObserver(this, Ntf::NTF_PRIVACY_POLICY);
}

void clPrivacyPolicy::OnDestroy() {
    clNotificationCenter::RemoveObserver(this, Ntf::NTF_PRIVACY_POLICY);
}

const zx::MessageTable* clPrivacyPolicy::GetMessageTable() const {
    // Built on the first call and shared by all instances.
    static const zx::MessageTable table = MakeNotificationTable<clPrivacyPolicy>(
        nullptr, {{Ntf::NTF_PRIVACY_POLICY, &clPrivacyPolicy::NTF_PRIVACY_POLICY}});
    return &table;
}

void clPrivacyPolicy::NTF_PRIVACY_POLICY(const clNotification&) {
    clUrlOpener::mOpen(clServiceSettings::cPRIVACY_POLICY_URL);
}
