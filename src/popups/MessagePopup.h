#pragma once
// A message box without buttons: a caption and a message. It closes when its
// requester dismisses it or, when asked, by itself after a time (types 3 and 8,
// the wait spinner).

#include "platform/Ref.h"
#include "platform/TextMesh.h"
#include "popups/Popup.h"

class MessagePopup : public Popup {
public:
    zx::Ref<zx::TextMesh> caption;
    zx::Ref<zx::TextMesh> message;

    void SetCaption(const std::string& captionString) override { SetText(caption, captionString); }
    void SetMessage(const std::string& textString) override { SetText(message, textString); }

    void Start() override { CheckParts({HasAllParts()}); }

protected:
    /// Every part the kind's template must carry, the pivot included.
    virtual bool HasAllParts() const { return pivot && caption && message; }
};
