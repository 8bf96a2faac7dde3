/*
 * Opens popups of several kinds through the real popup manager and checks what they show, when
 * their buttons work, and what they report, pay and save. The fixture adds a sound recorder, a
 * profile and an economy to the shared popup rig, and `Open` requests a popup and hands it back
 * before any frame has run. Inputs such as the bonus value or the product to unlock travel in
 * static fields, so a test sets them before it opens the popup. `Step` then runs the popup's
 * start-up, `Tap` presses a button, and the answer arrives in `observer->results`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTestRig.h"
#include "TestNotifications.h"
#include "content/MenuTemplates.h"
#include "core/GameState.h"
#include "core/NotificationBus.h"
#include "economy/Economy.h"
#include "economy/UpgradePanel.h"
#include "menus/ShopAssets.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Storage.h"
#include "popups/BonusPopup.h"
#include "popups/NewsfeedPopup.h"
#include "popups/OfflineEarningsPopup.h"
#include "popups/RunEndPopup.h"
#include "popups/UnlockPopup.h"
#include "profile/ProfileManager.h"
#include "run/RunEngine.h"
#include "services/ServiceSettings.h"
#include "sound/SoundManager.h"

namespace {

using zxtest::PopupTest;
using P = PopupManager;

// Takes the place of the sound manager in the registry, so a test can read which sounds a popup
// asked for.
class RecordingSound : public SoundManager {
public:
    // Indices in call order. Tests compare the whole vector, so a sound played twice fails as
    // surely as a missing one.
    std::vector<int32_t> played;
    int32_t PlaySound(int32_t idx, float, float) override {
        played.push_back(idx);
        return 1;
    }
};

/// The size the text is drawn at, in font pixels.
float DrawnSize(const zx::TextMesh& t) {
    // Multiplies both fields, so a change to either one shows: a font size of 40 with a character
    // size of 0.01 gives 40.
    return static_cast<float>(t.fontSize) * t.characterSize * 100.0f;
}

class PopupKindsTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // These values are static and outlive a test, so what an earlier test left behind has to
        // go before a popup opens.
        BonusPopup::bonusValue = 0;
        OfflineEarningsPopup::offlineEarningsBaseAmount = 0;
        UnlockPopup::skinMaterialSource = nullptr;
        zx::Scene& scene = zx::Scene::Get();
        sound = scene.CreateObject("SoundManager")->AddComponent<RecordingSound>();
        // The registry entries must point at this test's own objects before a popup's start-up
        // looks for them.
        GameRegistry::soundManager = sound;
        profile = scene.CreateObject("ProfileManager")->AddComponent<ProfileManager>();
        GameRegistry::profileManager = profile;
        idle = scene.CreateObject("IdleManager")->AddComponent<Economy>();
    }
    void TearDown() override {
        // A test may have stored a lambda here that captures its local variables by reference.
        // Those are gone by now, so the source is cleared before the rig is torn down.
        UnlockPopup::skinMaterialSource = nullptr;
        PopupTest::TearDown();
    }
    // Requests the popup with empty texts and looks it up again by its id. The result is null when
    // the popup under that id is not a `Kind`. No frame has run on return, so checks made before
    // the first `Step` see the popup as created.
    template <class Kind>
    Kind* Open(int32_t type, NotificationName result = TestNtf::NTF_TEST_RESULT) {
        const int32_t id = popups->RequestPopupYesNo(type, "", "", "", "", result, false);
        return dynamic_cast<Kind*>(popups->GetPopupInstanceByID(id));
    }

    // Raw pointers to components of this test's scene, filled anew by `SetUp`.
    RecordingSound* sound = nullptr;
    ProfileManager* profile = nullptr;
    Economy* idle = nullptr;
};

TEST_F(PopupKindsTest, EndRunShowsTheScoreAndOnlyButtonACloses) {
    // The amount is grouped in threes and gets a K at the end without being divided: 1234567 reads
    // 1,234,567K.
    idle->runScore = 1234567;
    auto* popup = Open<RunEndPopup>(P::kPopupIdEndRun);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(RunEndPopup::isActive);  // from its start-up on
    // Ready before the frame that first draws it.
    // The one money format, as every other amount.
    EXPECT_EQ(popup->txtAmount->text, "1,234,567K");
    EXPECT_EQ(popup->txtYouEarned->text, "you earned");
    EXPECT_EQ(popup->txtThisRun->text, "this run");
    EXPECT_EQ(popup->buttonAText->text, "collect");
    EXPECT_EQ(popup->buttonBText->text, "collect");
    EXPECT_FALSE(popup->buttonB->isInputEnabled);
    EXPECT_EQ(popup->buttonB->gameObject().GetComponent<zx::SpriteRenderer>()->color,
              RunEndPopup::kDisabledTint);
    // B has no job here, so it is not on show; A takes the middle.
    EXPECT_FALSE(popup->buttonB->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(popup->buttonA->transform().localPosition().x, 0.0f);
    // The flag rises in this frame, not at creation. The unlock popup differs: its flag is already
    // up when the request returns.
    Step();
    EXPECT_TRUE(RunEndPopup::isActive);
    EXPECT_TRUE(zx::Log::CapturedContains("Popup End Run... Start"));
    EXPECT_FALSE(popup->buttonB->isInputEnabled);

    // A tap where the hidden button B lies must neither send a result nor close the popup.
    Tap(Centre(*popup->buttonB));
    EXPECT_TRUE(observer->results.empty());
    ASSERT_EQ(popups->popupList.size(), 1u);
    Tap(Centre(*popup->buttonA));
    EXPECT_EQ(observer->results, (std::vector<int32_t>{P::kResultBtnA}));
    EXPECT_TRUE(popups->popupList.empty());
    EXPECT_FALSE(RunEndPopup::isActive);
    EXPECT_TRUE(zx::Log::CapturedContains("Popup End Run... Will clean up"));
}

TEST_F(PopupKindsTest, GermanCollectLabelsAreHalfAPixelSmaller) {
    float english = 0.0f;
    // English has to come first: its size is measured in that pass and is the base for the German
    // expectation.
    for (int32_t language : {GameState::kLanguageIdxEn, GameState::kLanguageIdxDe}) {
        SCOPED_TRACE(language);
        GameState::localization.languageIdx = language;
        auto* endRun = Open<RunEndPopup>(P::kPopupIdEndRun);
        auto* offline = Open<OfflineEarningsPopup>(P::kPopupIdOfflineEarnings);
        Step();
        if (language == GameState::kLanguageIdxEn) {
            english = DrawnSize(*endRun->buttonAText);
        }
        // With an English size of 40, the German labels must come out at 39.5.
        const float expected = language == GameState::kLanguageIdxDe ? english - 0.5f : english;
        for (const zx::TextMesh* label : {endRun->buttonAText.get(), endRun->buttonBText.get(),
                                          offline->buttonAText.get(), offline->buttonBText.get()}) {
            EXPECT_NEAR(DrawnSize(*label), expected, 1e-4f);
        }
        EXPECT_EQ(offline->buttonAText->text,
                  language == GameState::kLanguageIdxDe ? "einsammeln" : "collect");
        // Both popups are dismissed so that the next language is checked on newly opened ones.
        popups->RequestDismissPopUp(endRun->popupID);
        popups->RequestDismissPopUp(offline->popupID);
    }
}

TEST_F(PopupKindsTest, OfflineShowsAnAmountBeyondThirtyTwoBitsWholeAndOneCollectButton) {
    // Above 4,294,967,296, so an amount cut to 32 bits would show as 705,032,827 instead.
    OfflineEarningsPopup::offlineEarningsBaseAmount = 5'000'000'123LL;
    auto* popup = Open<OfflineEarningsPopup>(P::kPopupIdOfflineEarnings);
    Step();
    EXPECT_EQ(popup->txtAmount->text, "5,000,000,123K");
    EXPECT_EQ(popup->txtWhileOffline->text, "while offline");
    // The only button is the one that collects, in the middle of the panel.
    EXPECT_FALSE(popup->buttonB->gameObject().activeInHierarchy());
    EXPECT_TRUE(popup->buttonA->gameObject().activeInHierarchy());
    EXPECT_NEAR(popup->buttonA->transform().localPosition().x, 0.0f, 1e-4f);
    Tap(Centre(*popup->buttonA));
    ASSERT_EQ(observer->results.size(), 1u);
    EXPECT_TRUE(popups->popupList.empty());
    EXPECT_TRUE(zx::Log::CapturedContains("Popup offline earnings... Start"));
    EXPECT_TRUE(zx::Log::CapturedContains("Popup offline earnings...Will Clean up"));
}

TEST_F(PopupKindsTest, BonusCreditsOnceWhenItOpensAndShowsItsButtonAfterASecond) {
    profile->SetShopTokens(1000);
    BonusPopup::bonusValue = 20000;
    auto* popup = Open<BonusPopup>(P::kPopupIdBonus);
    ASSERT_NE(popup, nullptr);
    Step();
    // 1000 tokens held plus the bonus of 20000. The credit comes with the start-up, before any
    // button is pressed.
    EXPECT_EQ(profile->GetShopTokens(), 21000);
    EXPECT_EQ(sound->played, (std::vector<int32_t>{GameDefs::kSoundUnlockChar}));
    EXPECT_EQ(popup->message->text, "20,000K");
    zx::SceneObject& button = popup->buttonA->gameObject();
    EXPECT_FALSE(button.activeSelf());
    // Saved at once: a restart now keeps the bonus.
    ProfileDefs::Data saved;
    // Reads the file itself rather than the profile in memory, which proves that the credit was
    // written without waiting for the tap.
    auto bytes = zx::Storage::ReadAll((saveDir / "profiles.dat").string());
    ASSERT_TRUE(bytes.has_value());
    ASSERT_TRUE(ProfileManager::ReadData(*bytes, saved, nullptr));
    EXPECT_EQ(saved.shop.tokens, 21000);

    // The two waits enclose the one-second mark: still hidden after about 0.9 s, shown after about
    // 1.1 s.
    StepSeconds(0.9f);
    EXPECT_FALSE(button.activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(button.activeSelf());
    // One more second of frames, to show that the credit is not repeated while the popup stays
    // open.
    StepSeconds(1.0f);
    EXPECT_EQ(profile->GetShopTokens(), 21000);
    Tap(Centre(*popup->buttonA));
    EXPECT_EQ(observer->results, (std::vector<int32_t>{P::kResultBtnA}));
}

TEST_F(PopupKindsTest, UnlockIsActiveFromCreationToCleanupAndRevealsAfterASecond) {
    UnlockPopup::BallToBeUnlockedIndex = 7;
    std::vector<int32_t> skins;
    // Records the product it is asked for and reports success. It must be in place before the
    // first `Step`, where the popup asks for its skin.
    UnlockPopup::skinMaterialSource = [&](int32_t product, zx::MeshRenderer&) {
        skins.push_back(product);
        return true;
    };
    const int32_t id =
        popups->RequestPopupOK(P::kPopupIdUnlockChar, "", "", "", TestNtf::NTF_TEST_RESULT, false);
    auto* popup = dynamic_cast<UnlockPopup*>(popups->GetPopupInstanceByID(id));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(UnlockPopup::isActive);
    // The popup observes the share notification from creation on. The count must fall back to 0 at
    // the end, or an observer would outlive its popup.
    EXPECT_EQ(NotificationBus::ObserverCount(Ntf::NTF_UNLOCK_CHAR_SHARE), 1u);
    Step();
    EXPECT_EQ(skins, (std::vector<int32_t>{7}));
    EXPECT_EQ(sound->played, (std::vector<int32_t>{GameDefs::kSoundUnlockChar}));
    EXPECT_FALSE(popup->buttonA->gameObject().activeSelf());
    // Taken before the reveal, as the reference for the pivot's slide: about two seconds later it
    // must lie more than one unit further right.
    const float hiddenX = popup->pivotLeft->transform().localPosition().x;
    StepSeconds(1.1f);
    EXPECT_TRUE(popup->buttonA->gameObject().activeSelf());
    StepSeconds(1.0f);
    EXPECT_GT(popup->pivotLeft->transform().localPosition().x, hiddenX + 1.0f);

    // Sets the button's release directly instead of tapping its centre; the next `Step` acts on
    // it.
    popup->buttonA->debugTouchUp = true;
    Step();
    EXPECT_EQ(observer->results, (std::vector<int32_t>{P::kResultBtnA}));
    EXPECT_FALSE(UnlockPopup::isActive);
    EXPECT_EQ(NotificationBus::ObserverCount(Ntf::NTF_UNLOCK_CHAR_SHARE), 0u);
}

TEST_F(PopupKindsTest, UnlockShowsTheShopsSkinOfTheProductBeingUnlocked) {
    content::BuildShopAssets();  // as the boot scene builds them
    Step();
    ShopAssets* assets = ShopAssets::GetInstance();
    ASSERT_NE(assets, nullptr);
    // The product number is the index into the shop's arrays. Product 0 covers the first entry,
    // and going from 7 down to 0 and up to 30 would reveal a skin left over from the popup before.
    for (int32_t product : {7, 0, 30}) {
        SCOPED_TRACE(product);
        const auto i = static_cast<size_t>(product);
        UnlockPopup::BallToBeUnlockedIndex = product;
        const int32_t id = popups->RequestPopupOK(P::kPopupIdUnlockChar, "", "", "",
                                                  TestNtf::NTF_TEST_RESULT, false);
        auto* popup = dynamic_cast<UnlockPopup*>(popups->GetPopupInstanceByID(id));
        ASSERT_NE(popup, nullptr);
        Step();
        auto* hull = popup->ball->GetComponent<zx::MeshRenderer>();
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->mesh, assets->playerMeshes[i]) << "the product's own hull";
        EXPECT_EQ(hull->material.color, assets->playerMaterials[i].color);
        // The dome is a child with a material of its own, so a correct hull does not prove that
        // the dome was coloured too.
        zx::Transform* dome = popup->ball->transform().FindChild("Dome");
        ASSERT_NE(dome, nullptr);
        EXPECT_EQ(dome->gameObject().GetComponent<zx::MeshRenderer>()->material.color,
                  assets->playerDomeMaterials[i].color);
        popups->RequestDismissPopUp(id);
        // Gives the dismissed popup time to leave the list, so the next product starts with no
        // popup open.
        Step(30);
        ASSERT_TRUE(popups->popupList.empty());
    }
}

TEST_F(PopupKindsTest, PopupsGoneWithoutACleanupNoLongerHoldBackOfflineEarnings) {
    Open<RunEndPopup>(P::kPopupIdEndRun);
    popups->RequestPopupOK(P::kPopupIdUnlockChar, "", "", "", {}, false);
    Step();
    ASSERT_TRUE(RunEndPopup::isActive && UnlockPopup::isActive);
    // Drops the scene with both popups still open, with no button pressed and no dismissal. The
    // flags are static and would otherwise stay up for whatever runs next.
    zx::Scene::Reset();
    EXPECT_FALSE(RunEndPopup::isActive);
    EXPECT_FALSE(UnlockPopup::isActive);
}

TEST_F(PopupKindsTest, NewsfeedShowsTheSavedPictureInSixteenBitColour) {
    zx::Image picture;
    picture.width = 4;
    picture.height = 4;
    picture.rgba.assign(4 * 4 * 4, 0);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = 200;  // 5 bits of red: 24 of 31, read back as 197
        picture.rgba[i + 1] = 100;
        picture.rgba[i + 3] = 255;
    }
    // The picture has to be on disk before the popup's first frame, which loads it.
    ASSERT_TRUE(
        zx::Storage::WriteAtomic((saveDir / "newsfeed.jpg").string(), picture.EncodeJpeg(100)));
    auto* popup = Open<NewsfeedPopup>(P::kPopupIdNewsfeed, Ntf::NTF_NEWSFEED_RESULT);
    // A copy of the sprite the template came with; after the `Step` a different one proves that
    // the picture was put in its place.
    const auto before = popup->newsFeedImage->sprite;
    Step();
    const auto& texture = popup->newsFeedImage->sprite;
    ASSERT_NE(texture, before);
    // The saved picture is only 4 x 4, so this size shows that it was scaled up.
    EXPECT_EQ(texture->width(), NewsfeedPopup::kPhotoSize);
    EXPECT_EQ(texture->height(), NewsfeedPopup::kPhotoSize);
    // The whole picture has one colour, so one pixel well inside it is enough.
    const glm::vec4 c = texture->GetPixel(300, 300);
    EXPECT_NEAR(c.r * 255.0f, 197.0f, 1.0f);
    // Green keeps 6 bits: 100 * 63 / 255 is 24.7, stored as 25, which reads back as 101. The
    // tolerance of 1 leaves room for JPEG loss.
    EXPECT_NEAR(c.g * 255.0f, 101.0f, 1.0f);
    EXPECT_EQ(popup->buttonA->touchUpNotification, P::NTF_BTN_A);
    EXPECT_EQ(popup->buttonB->touchUpNotification, P::NTF_BTN_B);
}

TEST_F(PopupKindsTest, ABrokenNewsfeedPictureKeepsTheTemplateImage) {
    // The bytes begin as a JPEG does but hold no picture, so decoding fails. The popup must log
    // that and carry on.
    ASSERT_TRUE(zx::Storage::WriteAtomic((saveDir / "newsfeed.jpg").string(),
                                         std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0x00, 0x13}));
    auto* popup = Open<NewsfeedPopup>(P::kPopupIdNewsfeed);
    const auto before = popup->newsFeedImage->sprite;
    Step();
    EXPECT_EQ(popup->newsFeedImage->sprite, before);
    EXPECT_TRUE(zx::Log::CapturedContains("WARNING: clPopupNewsfeed::Start -> Exception: "));
}

TEST_F(PopupKindsTest, ANewsfeedPictureTooLargeForTheNewsfeedIsNotDecoded) {
    zx::Image small;
    small.width = small.height = 16;
    small.rgba.assign(16 * 16 * 4, 90);
    const std::vector<uint8_t> jpeg = small.EncodeJpeg();
    std::vector<uint8_t> declaresHuge = jpeg;
    // Looks for the baseline frame header, FF C0. Two length bytes and one precision byte follow,
    // so the height starts at offset 5 and the width at offset 7. The bound keeps offset 8 inside
    // the data.
    for (size_t i = 0; i + 8 < declaresHuge.size(); ++i) {
        if (declaresHuge[i] == 0xFF && declaresHuge[i + 1] == 0xC0) {
            declaresHuge[i + 5] = 0x10;  // 4096 rows
            declaresHuge[i + 6] = 0x00;
            declaresHuge[i + 7] = 0x10;  // 4096 columns
            declaresHuge[i + 8] = 0x00;
            break;
        }
    }
    std::vector<uint8_t> overLong = jpeg;
    // The zeros come after a complete 16 x 16 JPEG, so its declared size is fine and only the byte
    // count, one over the limit, can get it refused.
    overLong.resize(ServiceSettings::kNewsfeedMaxBytes + 1, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    const Case cases[] = {
        {"declares 4096 x 4096 pixels", declaresHuge, "4096 x 4096 pixels, more than 2048 x 2048"},
        {"more bytes than a download may have", overLong, "holds more than the 2097152 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts a new capture for each case, so a message logged by the case before cannot
        // satisfy this one.
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        ASSERT_TRUE(zx::Storage::WriteAtomic((saveDir / "newsfeed.jpg").string(), c.bytes));
        auto* popup = Open<NewsfeedPopup>(P::kPopupIdNewsfeed);
        const auto before = popup->newsFeedImage->sprite;
        Step();
        EXPECT_EQ(popup->newsFeedImage->sprite, before);
        EXPECT_TRUE(zx::Log::CapturedContains(c.says));
        popups->RequestDismissPopUp(popup->popupID);
        Step();
    }
}

/// The economy's run end through the real popups: the bonus, then the end-run popup, each
/// closed with A; the money is paid once and the run may end.
TEST_F(PopupKindsTest, BonusThenEndRunPaysOnceAndEndsTheRun) {
    class TargetReached : public UpgradePanel {};
    zx::SceneObject* engineObject = zx::Scene::Get().CreateObject("Engine");
    auto* engine = engineObject->AddComponent<RunEngine>();
    // The engine is here to hold the interface and be found through the registry; it is switched
    // off before the first frame.
    engine->SetEnabled(false);
    auto* ui = engineObject->AddComponent<TargetReached>();
    ui->progressTargetReached = true;
    engine->theInterface = ui;
    GameRegistry::engine.Assign(engineObject);
    Step();  // the economy starts observing
    // From zero, the balance is exactly what the run end has paid.
    profile->SetShopTokens(0);

    idle->EventEndRun(5000);
    const int64_t bonus = BonusPopup::bonusValue;
    ASSERT_GT(bonus, 0);
    // Only the bonus popup is open at first; the end-run popup follows once the bonus is closed.
    ASSERT_EQ(popups->popupList.size(), 1u);
    auto* bonusPopup = dynamic_cast<BonusPopup*>(popups->popupList[0].get());
    ASSERT_NE(bonusPopup, nullptr);
    Step();
    EXPECT_EQ(profile->GetShopTokens(), bonus);
    StepSeconds(1.1f);
    Tap(Centre(*bonusPopup->buttonA));

    ASSERT_EQ(popups->popupList.size(), 1u);
    auto* endRun = dynamic_cast<RunEndPopup*>(popups->popupList[0].get());
    ASSERT_NE(endRun, nullptr);
    // Closing the bonus must not end the run yet; that waits for A on the end-run popup.
    EXPECT_FALSE(idle->triggerGameOver);
    Step();
    EXPECT_EQ(endRun->txtAmount->text, "5,000K");
    // Copied before the tap, because the popup leaves the list with it and `endRun` must not be
    // read afterwards.
    const int32_t endRunId = endRun->popupID;
    Tap(Centre(*endRun->buttonA));
    EXPECT_TRUE(idle->triggerGameOver);
    // Both payments together: the bonus from its popup's start-up and the run's 5000, each counted
    // once.
    EXPECT_EQ(profile->GetShopTokens(), bonus + 5000);
    EXPECT_TRUE(popups->popupList.empty());

    // A late second press finds no popup and pays nothing.
    NotificationBus::PostNotification(nullptr, P::NTF_BTN_A,
                                      Hashtable{{"dataStr", std::to_string(endRunId)}});
    EXPECT_EQ(profile->GetShopTokens(), bonus + 5000);
}

}  // namespace
