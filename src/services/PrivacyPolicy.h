#pragma once
// Opens the advertising partner's privacy-policy page in the system browser
// when a touch control posts Ntf::NTF_PRIVACY_POLICY.

#include "core/Notification.h"
#include "platform/Component.h"

class PrivacyPolicy : public zx::Component {
public:
    void Start() override;
    void OnDestroy() override;
    const zx::MessageTable* GetMessageTable() const override;

    void OnPrivacyPolicy(const Notification& notification);
};
