/*
 * Holds the game's texts as one row per key with one entry per language, and picks the entry for a
 * language index. Row builds the rows at compile time, and the two Get overloads read them with
 * the current or a given index. Position is the only link between a text and its language, so the
 * rows, the scale tables and the index must all keep the order shown by kLstCountry. kAllKeys
 * pairs the rows with string names for lookup or listing. The rows hold pointers to string
 * literals, so reading a text copies nothing.
 */
#include "util/LocStrings.h"

#include "core/GameState.h"

namespace {

/// A row of the table; rejects a row that does not have one entry per language.
template <size_t N>
consteval LocStrings::Texts Row(const char* const (&texts)[N]) {
    // N is taken from the braced list at the call, so a forgotten or surplus translation stops the
    // build. A plain array initializer would accept a short list and leave the last languages
    // without a text.
    static_assert(N == LocStrings::kLanguageCount, "a text row needs one entry per language");
    LocStrings::Texts row{};
    for (size_t i = 0; i < N; ++i) {
        // Only the pointer is stored. String literals live as long as the program, so the finished
        // row owns nothing and needs no clean-up.
        row[i] = texts[i];
    }
    return row;
}

}  // namespace

// Reads the language index anew on each call, so a language change shows up the next time a text
// is fetched. A pointer fetched earlier still leads to the old language, so labels already on
// screen must be set again.
const char* LocStrings::Get(const Texts& key) {
    return Get(key, GameState::localization.languageIdx);
}

// The returned pointer leads to a string literal: it stays valid for the whole run and must not be
// freed or written to.
const char* LocStrings::Get(const Texts& key, int32_t languageIdx) {
    // With eleven languages, 0 to 10 pick their own entry, while -1 or 11 fall back to English.
    // The check has to come before the cast to size_t below, which would turn -1 into a huge
    // index.
    if (languageIdx < 0 || languageIdx >= kLanguageCount) {
        return key[kLanguageIdxEn];
    }
    return key[static_cast<size_t>(languageIdx)];
}

// Doubles as the legend for the other rows: index 0 is en, 1 pt, 2 br and so on up to 10 for cn_t.
// The codes are the game's own and not ISO 639 ones, where Japanese is ja and br means Breton, so
// do not hand them to an interface that expects standard tags. A new language has to be added at
// the same position in all rows and scale tables.
const LocStrings::Texts LocStrings::kLstCountry =
    Row({"en", "pt", "br", "es", "fr", "de", "it", "ru", "jp", "cn_s", "cn_t"});
// The line break is part of the text and splits it into two short lines in all eleven languages.
// Its sizes are in kLstSubShopNoAdsTextScale, so a longer wording may need a smaller entry there.
const LocStrings::Texts LocStrings::kLstSubShopBtnNoAds = Row(
    {"no\nads", "sem\nanúncios", "sem\nanúncios", "sin\nanuncios", "sans\npub", "keine\nWerbung",
     "niente\npubblicità", "без\nрекламы", "広告\nなし", "无\n广告", "無\n廣告"});
const LocStrings::Texts LocStrings::kLstSubGameOverTitle =
    Row({"GAME OVER", "FIM DE JOGO", "FIM DE JOGO", "FIN DEL JUEGO", "PARTIE TERMINÉE", "", "", "",
         "", "", ""});
const LocStrings::Texts LocStrings::kLstSubGameOverFree =
    Row({"free", "grátis", "grátis", "gratis", "gratuit", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::kLstSubGameOverDescScore =
    Row({"score", "pontos", "pontos", "puntos", "score", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::kLstSubGameOverDescBest =
    Row({"best", "recorde", "recorde", "récord", "record", "", "", "", "", "", ""});
// Drawn sizes for these words are in kLstSubGameOverDescShareScale under the same index; check
// that entry when a translation changes length.
const LocStrings::Texts LocStrings::kLstSubGameOverDescShare =
    Row({"SHARE", "PARTILHAR", "COMPARTILHAR", "COMPARTIR", "PARTAGER", "", "", "", "", "", ""});
// Separate from kLstNewBest, which has other wording, such as an exclamation mark in English; a
// change to one does not reach the other. The matching sizes are in
// kLstSubGameOverDescNewBestScale.
const LocStrings::Texts LocStrings::kLstSubGameOverDescNewBest =
    Row({"NEW BEST", "NOVO RECORDE", "NOVO RECORDE", "NUEVO RÉCORD", "NOUVEAU RECORD", "", "", "",
         "", "", ""});
const LocStrings::Texts LocStrings::kLstSubGameOverTapToRestart =
    Row({"TAP TO RESTART", "TOCA PARA RECOMEÇAR", "TOQUE PARA REINICIAR", "TOCA PARA REINICIAR",
         "TOUCHE POUR REJOUER", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::kLstSubMainTapToPlay =
    Row({"TAP TO PLAY", "TOCA PARA JOGAR", "TOQUE PARA JOGAR", "TOCA PARA JUGAR",
         "TOUCHE POUR JOUER", "", "", "", "", "", ""});
// Together with kLstCurrencySuffix this decides on which side of an amount the dollar sign stands.
// Index 8, jp, has it here, so 50 reads as $50 there.
const LocStrings::Texts LocStrings::kLstCurrencyPrefix =
    Row({"", "", "", "", "", "", "", "", "$", "", ""});
// The counterpart of the prefix: the other ten languages have the sign here, so 50 reads as 50$.
// For a given language the sign belongs in just one of the two rows, otherwise an amount framed by
// both shows it twice.
const LocStrings::Texts LocStrings::kLstCurrencySuffix =
    Row({"$", "$", "$", "$", "$", "$", "$", "$", "", "$", "$"});
const LocStrings::Texts LocStrings::kLstFreeUpgrade =
    Row({"free upgrade", "melhoria grátis", "upgrade grátis", "mejora gratis",
         "amélioration gratuite", "Gratis-Upgrade", "potenziamento gratis", "бесплатное улучшение",
         "無料アップグレード", "免费升级", "免費升級"});
// Holds the same eleven texts as kLstYouEarnedW under a key of its own, so one of them can be
// reworded without touching the other.
const LocStrings::Texts LocStrings::kLstYouEarnedT =
    Row({"you earned", "ganhaste", "você ganhou", "has ganado", "tu as gagné", "", "hai guadagnato",
         "вы заработали", "獲得金額", "你赚了", "你賺了"});
const LocStrings::Texts LocStrings::kLstThisRun =
    Row({"this run", "nesta ronda", "nesta rodada", "en esta partida", "", "in dieser Runde", "",
         "", "今回のプレイ", "", ""});
const LocStrings::Texts LocStrings::kLstCollect =
    Row({"collect", "receber", "receber", "recoger", "prendre", "einsammeln", "raccogli", "забрать",
         "受け取る", "收集", "收集"});
// Not an alias of kLstYouEarnedT: a correction meant for both has to be made in both rows.
const LocStrings::Texts LocStrings::kLstYouEarnedW =
    Row({"you earned", "ganhaste", "você ganhou", "has ganado", "tu as gagné", "", "hai guadagnato",
         "вы заработали", "獲得金額", "你赚了", "你賺了"});
const LocStrings::Texts LocStrings::kLstWhileOffline =
    Row({"while offline", "enquanto estavas fora", "enquanto estava offline", "sin conexión",
         "hors ligne", "offline verdient", "", "", "オフライン中", "", ""});
// The first half of a sentence that continues in kLstToUnlockANewItem, with a distance in between.
// The verb form has to suit a number directly after it.
const LocStrings::Texts LocStrings::kLstReach =
    Row({"Reach", "Alcança", "Alcance", "Alcanza", "Atteins", "Erreiche", "Raggiungi", "Достигни",
         "", "达到", "達到"});
// Begins with the unit of the distance, so the number goes directly in front: Reach, 500 and this
// text read as "Reach 500m to unlock a new item". The unit is translated as well, with a Cyrillic
// letter in Russian and 米 in both Chinese rows, so the caller must not add one.
const LocStrings::Texts LocStrings::kLstToUnlockANewItem = Row(
    {"m to unlock a new item", "m para desbloquear um novo item", "m para desbloquear um novo item",
     "m para desbloquear un objeto nuevo", "m pour débloquer un nouvel objet",
     "m, um ein neues Item freizuschalten", "m per sbloccare un nuovo oggetto",
     "м, чтобы открыть новый предмет", "mで新アイテム解放", "米解锁新物品", "米解鎖新物品"});
const LocStrings::Texts LocStrings::kLstStrength =
    Row({"STRENGTH", "FORÇA", "FORÇA", "FUERZA", "FORCE", "STÄRKE", "FORZA", "СИЛА", "パワー",
         "力量", "力量"});
// Opens the phrase that kLstHarder ends, as in "Throw 20% harder". German and Italian use a noun
// here, so the two rows have to be translated as a pair.
const LocStrings::Texts LocStrings::kLstThrow =
    Row({"Throw", "Lançar", "Lançar", "Lanzar", "Lancer", "Wurf", "Lancio", "Бросок", "", "投掷",
         "投擲"});
// Starts with the percent sign in all languages, so the caller supplies the bare number. Because
// of that sign the text must be passed as data and not as a printf format, where "% h" would be
// read as the start of a conversion. The same goes for kLstFaster and kLstMore.
const LocStrings::Texts LocStrings::kLstHarder =
    Row({"% harder", "% mais forte", "% mais forte", "% más fuerte", "% plus fort", "% stärker",
         "% più forte", "% сильнее", "% 強く", "% 更强", "% 更強"});
// Stands in front of a price. Languages that put the verb after the price finish the phrase in
// kLstUpgradeForSuffix, so the two rows should be changed together.
const LocStrings::Texts LocStrings::kLstUpgradeFor =
    Row({"Upgrade for", "Melhorar por", "Melhorar por", "Mejorar por", "Améliorer pour",
         "Verbessern für", "Potenzia per", "Улучшить за", "", "升级需要", "花費"});
// Follows the price where the word order asks for it. In traditional Chinese, 花費 comes before the
// price and 升級 after it; in Japanese the particle and the verb both come after it.
const LocStrings::Texts LocStrings::kLstUpgradeForSuffix =
    Row({"", "", "", "", "", "", "", "", "でアップグレード", "", "升級"});
const LocStrings::Texts LocStrings::kLstSpeed =
    Row({"SPEED", "VELOCIDADE", "VELOCIDADE", "VELOCIDAD", "VITESSE", "TEMPO", "VELOCITÀ",
         "СКОРОСТЬ", "スピード", "速度", "速度"});
// Continues in kLstFaster with a number in between, as in "Stones go 20% faster". The subject is
// plural, and the Italian ending in kLstFaster agrees with it, so changing the noun can affect
// both rows.
const LocStrings::Texts LocStrings::kLstStonesGo =
    Row({"Stones go", "As pedras vão", "As pedras vão", "Las piedras van", "Les pierres vont",
         "Steine fliegen", "Le pietre vanno", "Камни летят", "石が飛ぶ", "石头飞得", "石頭飛得"});
const LocStrings::Texts LocStrings::kLstFaster =
    Row({"% faster", "% mais rápido", "% mais rápido", "% más rápido", "% plus vite", "% schneller",
         "% più veloci", "% быстрее", "% 速く", "% 更快", "% 更快"});
const LocStrings::Texts LocStrings::kLstSkipping =
    Row({"SKIPPING", "RICOCHETE", "RICOCHETE", "REBOTES", "RICOCHETS", "HÜPFER", "RIMBALZI",
         "ОТСКОКИ", "水切り", "打水漂", "打水漂"});
// Continues in kLstMore, as in "Stones skip 20% more". European and Brazilian Portuguese use
// different verbs here, a reason to keep indices 1 and 2 apart even where they agree in other
// rows.
const LocStrings::Texts LocStrings::kLstStonesSkip =
    Row({"Stones skip", "As pedras saltam", "As pedras quicam", "Las piedras rebotan",
         "Les pierres ricochent", "Steine hüpfen", "Le pietre rimbalzano", "Камни прыгают",
         "石が跳ねる", "石头弹跳", "石頭彈跳"});
const LocStrings::Texts LocStrings::kLstMore =
    Row({"% more", "% mais", "% mais", "% más", "% de plus", "% mehr", "% in più", "% больше",
         "% 多く", "% 更多", "% 更多"});
const LocStrings::Texts LocStrings::kLstOffline =
    Row({"OFFLINE", "OFFLINE", "OFFLINE", "SIN CONEXIÓN", "HORS LIGNE", "OFFLINE", "OFFLINE",
         "ОФЛАЙН", "オフライン", "离线", "離線"});
// Worded to stand before an amount, with kLstPerHour after it. The form differs by language, a
// noun in German and a gerund in Spanish, so it does not suit a sentence with a subject.
const LocStrings::Texts LocStrings::kLstEarning =
    Row({"Earning", "A ganhar", "Ganhando", "Ganando", "Gain", "Verdienst", "Guadagno", "Доход",
         "収入", "收入", "收入"});
const LocStrings::Texts LocStrings::kLstPerHour =
    Row({"per hour", "por hora", "por hora", "por hora", "par heure", "pro Stunde", "all'ora",
         "в час", "毎時", "", ""});
// Short forms for a label with a level number; the Chinese entries are full words, as two
// characters take little room.
const LocStrings::Texts LocStrings::kLstLv =
    Row({"Lv", "Nv", "Nv", "Nv", "Niv", "Lv", "Liv", "Ур", "Lv", "等级", "等級"});
// Mixes capitals and ordinary case between languages. The case is part of the text, so a label
// that needs capitals throughout has to have them written here.
const LocStrings::Texts LocStrings::kLstNewBest =
    Row({"NEW BEST!", "Novo Melhor!", "Novo Melhor!", "¡Nuevo récord!", "Nouveau record !",
         "Neuer Rekord!", "Nuovo record!", "Новый рекорд!", "新記録！", "新高分！", "新紀錄！"});
const LocStrings::Texts LocStrings::kLstTap = Row(
    {"TAP", "TOCA", "TOQUE", "TOCA", "TOUCHE", "TIPPEN", "TOCCA", "ЖМИ", "タップ", "点击", "點擊"});
const LocStrings::Texts LocStrings::kLstUpgrade =
    Row({"UPGRADE", "MELHORAR", "MELHORAR", "MEJORAR", "AMÉLIORER", "VERBESSERN", "POTENZIA",
         "УЛУЧШИТЬ", "強化", "升级", "升級"});
// Has exactly one line break in all languages, which keeps the label two lines high; keep it when
// a translation changes.
const LocStrings::Texts LocStrings::kLstNewItemUnlocked =
    Row({"NEW ITEM\nUNLOCKED", "NOVO ITEM\nDESBLOQUEADO", "NOVO ITEM\nDESBLOQUEADO",
         "NUEVO OBJETO\nDESBLOQUEADO", "NOUVEL OBJET\nDÉBLOQUÉ", "NEUES ITEM\nFREIGESCHALTET",
         "NUOVO OGGETTO\nSBLOCCATO", "НОВЫЙ ПРЕДМЕТ\nОТКРЫТ", "新アイテム\n解放！",
         "新物品\n已解锁", "新物品\n已解鎖"});
// The Russian entry is written in Cyrillic, including the letters that look Latin, so comparing a
// shown text with "MAX" does not work across languages. Use the key to tell texts apart.
const LocStrings::Texts LocStrings::kLstMax =
    Row({"MAX", "MÁX", "MÁX", "MÁX", "MAX", "MAX", "MAX", "МАКС", "MAX", "最大", "最大"});
// Opens the share message and is worded to be followed by the score, then by kLstShareGame.
const LocStrings::Texts LocStrings::kLstShareOmgIJustScored =
    Row({"OMG! I scored", "OMG! Fiz", "OMG! Eu fiz", "¡OMG! Hice", "OMG ! J'ai fait", "", "", "",
         "", "", ""});
// Follows the score. Portuguese, Spanish and French bring their word for points here, while
// English goes straight on to the game, so the caller should add no unit of its own. The hashtag
// is the same in these languages and must stay so for the posts to be found together.
const LocStrings::Texts LocStrings::kLstShareGame =
    Row({"in #Corvantis1971 !", "pontos no #Corvantis1971 !", "pontos no #Corvantis1971 !",
         "puntos no #Corvantis1971 !", "points à #Corvantis1971 !", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::kLstShareCanYouBeatMyScore = Row(
    {"Can you beat my score?", "Consegues bater o meu recorde?", "Você consegue bater meu recorde?",
     "¿Puedes superar mi puntuación?", "Peux-tu battre mon score ?", "", "", "", "", "", ""});
// A confirmation button, unlike kLstFeedbackOk, which rates a result. English has the same text in
// both, but Russian and Chinese do not, so the keys cannot be merged.
const LocStrings::Texts LocStrings::kLstPopupBtnOk =
    Row({"OK", "OK", "OK", "OK", "OK", "OK", "OK", "ОК", "OK", "确定", "確定"});
// The heading form without dots; kLstPopupMsgPleaseWait has the same words with dots for the
// message body.
const LocStrings::Texts LocStrings::kLstPopupTitlePleaseWait =
    Row({"please wait", "aguarda", "aguarde", "espera", "patiente", "bitte warten", "attendi",
         "подождите", "お待ちください", "请稍候", "請稍候"});
// Fixed at two lines by its line break. Japanese and Chinese end in the single ellipsis character
// and the others in three dots, so the font for those languages needs that glyph.
const LocStrings::Texts LocStrings::kLstPopupMsgConnectingToTheStore =
    Row({"connecting to\nthe store...", "a ligar à\nloja...", "conectando à\nloja...",
         "conectando con\nla tienda...", "connexion à\nla boutique...",
         "verbinde mit\ndem Store...", "connessione\nal negozio...", "подключение\nк магазину...",
         "ストアに\n接続中…", "正在连接\n商店…", "正在連接\n商店…"});
const LocStrings::Texts LocStrings::kLstPopupMsgPleaseWait =
    Row({"please wait...", "aguarda...", "aguarde...", "espera...", "patiente...",
         "bitte warten...", "attendi...", "подождите...", "お待ちください…", "请稍候…", "請稍候…"});
const LocStrings::Texts LocStrings::kLstPopupTitleCongratulations =
    Row({"Congratulations!", "Parabéns!", "Parabéns!", "¡Felicidades!", "Félicitations !", "", "",
         "", "", "", ""});
// Worded differently from the two kLstYouEarned rows, "you got" against "you earned", so it is not
// a third copy of them.
const LocStrings::Texts LocStrings::kLstPopupMsgYouEarned =
    Row({"you got", "recebeste", "você ganhou", "has conseguido", "tu as obtenu", "", "", "", "",
         "", ""});
const LocStrings::Texts LocStrings::kLstPopupMsgNewCubeUnlocked =
    Row({"New Cube Unlocked!", "Novo cubo desbloqueado!", "Novo cubo desbloqueado!",
         "¡Nuevo cubo desbloqueado!", "Nouveau cube débloqué !", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::kLstPopupMsgFailedToShare =
    Row({"Failed to Share!", "Falha ao partilhar!", "Falha ao compartilhar!",
         "¡Error al compartir!", "Échec du partage !", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::kLstPopupMsgScoreShared =
    Row({"Score shared!", "Pontuação partilhada!", "Pontuação compartilhada!",
         "¡Puntuación compartida!", "Score partagé !", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::kLstPopupMsgFreeOrbs =
    Row({"Free orbs", "Orbes grátis", "Orbes grátis", "Orbes gratis", "Orbes gratuits", "", "", "",
         "", "", ""});
const LocStrings::Texts LocStrings::kLstPopupTitleOops =
    Row({"oops!", "ups!", "opa!", "¡uy!", "oups !", "hoppla!", "ops!", "упс!", "おっと！", "哎呀！",
         "哎呀！"});
// The break falls at a different place in the sentence in each language, so move it with the words
// and keep both lines about equally long.
const LocStrings::Texts LocStrings::kLstPopupMsgPleaseTryAgainLater = Row(
    {"please try\nagain later...", "tenta novamente\nmais tarde...",
     "tente novamente\nmais tarde...", "inténtalo de nuevo\nmás tarde...", "réessaie\nplus tard...",
     "bitte später\nerneut versuchen...", "riprova\npiù tardi...", "попробуйте\nпозже...",
     "後でもう一度\nお試しください…", "请稍后\n再试…", "請稍後\n再試…"});
const LocStrings::Texts LocStrings::kLstPopupTitleError =
    Row({"error", "erro", "erro", "error", "erreur", "Fehler", "errore", "ошибка", "エラー", "错误",
         "錯誤"});
const LocStrings::Texts LocStrings::kLstPopupMsgTransactionFailed = Row(
    {"transaction\nfailed!", "transação\nfalhou!", "transação\nfalhou!", "¡transacción\nfallida!",
     "transaction\néchouée !", "Transaktion\nfehlgeschlagen!", "transazione\nnon riuscita!",
     "транзакция\nне удалась!", "取引に\n失敗しました！", "交易\n失败！", "交易\n失敗！"});
const LocStrings::Texts LocStrings::kLstPopupMsgNoInternet =
    Row({"no internet?", "sem internet?", "sem internet?", "¿sin internet?", "pas d'internet ?",
         "kein Internet?", "niente internet?", "нет интернета?", "インターネットなし？",
         "没有网络？", "沒有網路？"});
const LocStrings::Texts LocStrings::kLstPopupTitleAlert =
    Row({"alert", "alerta", "alerta", "alerta", "alerte", "", "", "", "", "", ""});
// German and Italian speak of purchases where English says transactions, so these entries are not
// word-for-word matches of kLstPopupMsgTransactionFailed.
const LocStrings::Texts LocStrings::kLstPopupMsgTransactionsHaveBeenRestored =
    Row({"transactions\nrestored!", "transações\nrestauradas!", "transações\nrestauradas!",
         "¡transacciones\nrestauradas!", "transactions\nrestaurées !", "Käufe\nwiederhergestellt!",
         "acquisti\nripristinati!", "покупки\nвосстановлены!", "購入を\n復元しました！",
         "交易\n已恢复！", "交易\n已恢復！"});
// The highest of three ratings, followed by good and OK. Spanish and French use the same word,
// BIEN, for the middle one, so a rating cannot be recognised from its text alone.
const LocStrings::Texts LocStrings::kLstFeedbackPerfect =
    Row({"PERFECT", "PERFEITO", "PERFEITO", "PERFECTO", "PARFAIT", "PERFEKT", "PERFETTO",
         "ИДЕАЛЬНО", "パーフェクト", "完美", "完美"});
const LocStrings::Texts LocStrings::kLstFeedbackGood =
    Row({"GOOD", "BOM", "BOM", "BIEN", "BIEN", "GUT", "BENE", "ХОРОШО", "グッド", "很好", "很好"});
// A lukewarm verdict and not a confirmation: Russian and Chinese have words here for something
// passable.
const LocStrings::Texts LocStrings::kLstFeedbackOk =
    Row({"OK", "OK", "OK", "OK", "OK", "OK", "OK", "НОРМ", "OK", "还行", "還行"});
const LocStrings::Texts LocStrings::kLstPowerBonus =
    Row({"Power Bonus!", "Bónus de Força!", "Bônus de Força!", "¡Bonus de Fuerza!",
         "Bonus de puissance !", "Kraftbonus!", "Bonus potenza!", "Бонус силы!", "パワーボーナス！",
         "力量奖励！", "力量獎勵！"});

// Longer translations get smaller text so they fit the same button or line.
const LocStrings::Scales LocStrings::kLstSubShopNoAdsTextScale = {{{0.1f, 0.1f},
                                                                   {0.07f, 0.07f},
                                                                   {0.07f, 0.07f},
                                                                   {0.08f, 0.08f},
                                                                   {0.09f, 0.09f},
                                                                   {0.07f, 0.07f},
                                                                   {0.06f, 0.06f},
                                                                   {0.07f, 0.07f},
                                                                   {0.09f, 0.09f},
                                                                   {0.1f, 0.1f},
                                                                   {0.1f, 0.1f}}};
// The entries follow the language order by position. SHARE has 5 letters at 0.1, PARTILHAR 9 at
// 0.07 and COMPARTILHAR 12 at 0.055, which comes to roughly 0.5, 0.63 and 0.66 in letters times
// scale. Row does not check scale tables, so their length and order have to be kept by hand.
const LocStrings::Scales LocStrings::kLstSubGameOverDescShareScale = {{{0.1f, 0.1f},
                                                                       {0.07f, 0.07f},
                                                                       {0.055f, 0.055f},
                                                                       {0.07f, 0.07f},
                                                                       {0.07f, 0.07f},
                                                                       {0.1f, 0.1f},
                                                                       {0.1f, 0.1f},
                                                                       {0.1f, 0.1f},
                                                                       {0.1f, 0.1f},
                                                                       {0.1f, 0.1f},
                                                                       {0.1f, 0.1f}}};
// The longest text gets the smallest size: NOUVEAU RECORD has 14 characters at 0.05, about 0.7,
// against 8 at 0.1 for NEW BEST, about 0.8. The 12 characters of the Portuguese and Spanish texts
// at 0.06 land in between.
const LocStrings::Scales LocStrings::kLstSubGameOverDescNewBestScale = {{{0.1f, 0.1f},
                                                                         {0.06f, 0.06f},
                                                                         {0.06f, 0.06f},
                                                                         {0.06f, 0.06f},
                                                                         {0.05f, 0.05f},
                                                                         {0.1f, 0.1f},
                                                                         {0.1f, 0.1f},
                                                                         {0.1f, 0.1f},
                                                                         {0.1f, 0.1f},
                                                                         {0.1f, 0.1f},
                                                                         {0.1f, 0.1f}}};
// Belongs to kLstSubGameOverDescBest: the 7 letters of recorde get 0.07 and the 6 of the Spanish
// and French words 0.08, so both come to just under 0.5.
const LocStrings::Scales LocStrings::kLstSubGameOverDescBestScale = {{{0.1f, 0.1f},
                                                                      {0.07f, 0.07f},
                                                                      {0.07f, 0.07f},
                                                                      {0.08f, 0.08f},
                                                                      {0.08f, 0.08f},
                                                                      {0.1f, 0.1f},
                                                                      {0.1f, 0.1f},
                                                                      {0.1f, 0.1f},
                                                                      {0.1f, 0.1f},
                                                                      {0.043f, 0.043f},
                                                                      {0.043f, 0.043f}}};

// Lists the text rows in the order they are defined above; the scale tables are not part of it.
// Each entry holds the address of a row, so it shows the same texts as the named member. A new row
// needs an entry here and a higher array size in this definition and its declaration: one entry
// too many does not compile, but a size raised without an entry leaves a blank key at the end.
const std::array<LocStrings::Key, 64> LocStrings::kAllKeys = {{
    {"cLST_COUNTRY", &kLstCountry},
    {"cLST_SUB_SHOP_BTN_NO_ADS", &kLstSubShopBtnNoAds},
    {"cLST_SUB_GAME_OVER_TITLE", &kLstSubGameOverTitle},
    {"cLST_SUB_GAME_OVER_FREE", &kLstSubGameOverFree},
    {"cLST_SUB_GAME_OVER_DESC_SCORE", &kLstSubGameOverDescScore},
    {"cLST_SUB_GAME_OVER_DESC_BEST", &kLstSubGameOverDescBest},
    {"cLST_SUB_GAME_OVER_DESC_SHARE", &kLstSubGameOverDescShare},
    {"cLST_SUB_GAME_OVER_DESC_NEW_BEST", &kLstSubGameOverDescNewBest},
    {"cLST_SUB_GAME_OVER_TAP_TO_RESTART", &kLstSubGameOverTapToRestart},
    {"cLST_SUB_MAIN_TAP_TO_PLAY", &kLstSubMainTapToPlay},
    {"cLST_CURRENCY_PREFIX", &kLstCurrencyPrefix},
    {"cLST_CURRENCY_SUFFIX", &kLstCurrencySuffix},
    {"cLST_FREE_UPGRADE", &kLstFreeUpgrade},
    {"cLST_YOU_EARNED_T", &kLstYouEarnedT},
    {"cLST_THIS_RUN", &kLstThisRun},
    {"cLST_COLLECT", &kLstCollect},
    {"cLST_YOU_EARNED_W", &kLstYouEarnedW},
    {"cLST_WHILE_OFFLINE", &kLstWhileOffline},
    {"cLST_REACH", &kLstReach},
    {"cLST_TO_UNLOCK_A_NEW_ITEM", &kLstToUnlockANewItem},
    {"cLST_STRENGTH", &kLstStrength},
    {"cLST_THROW", &kLstThrow},
    {"cLST_HARDER", &kLstHarder},
    {"cLST_UPGRADE_FOR", &kLstUpgradeFor},
    {"cLST_UPGRADE_FOR_SUFFIX", &kLstUpgradeForSuffix},
    {"cLST_SPEED", &kLstSpeed},
    {"cLST_STONES_GO", &kLstStonesGo},
    {"cLST_FASTER", &kLstFaster},
    {"cLST_SKIPPING", &kLstSkipping},
    {"cLST_STONES_SKIP", &kLstStonesSkip},
    {"cLST_MORE", &kLstMore},
    {"cLST_OFFLINE", &kLstOffline},
    {"cLST_EARNING", &kLstEarning},
    {"cLST_PER_HOUR", &kLstPerHour},
    {"cLST_LV", &kLstLv},
    {"cLST_NEW_BEST", &kLstNewBest},
    {"cLST_TAP", &kLstTap},
    {"cLST_UPGRADE", &kLstUpgrade},
    {"cLST_NEW_ITEM_UNLOCKED", &kLstNewItemUnlocked},
    {"cLST_MAX", &kLstMax},
    {"cLST_SHARE_OMG_I_JUST_SCORED", &kLstShareOmgIJustScored},
    {"cLST_SHARE_GAME", &kLstShareGame},
    {"cLST_SHARE_CAN_YOU_BEAT_MY_SCORE", &kLstShareCanYouBeatMyScore},
    {"cLST_POPUP_BTN_OK", &kLstPopupBtnOk},
    {"cLST_POPUP_TITLE_PLEASE_WAIT", &kLstPopupTitlePleaseWait},
    {"cLST_POPUP_MSG_CONNECTING_TO_THE_STORE", &kLstPopupMsgConnectingToTheStore},
    {"cLST_POPUP_MSG_PLEASE_WAIT", &kLstPopupMsgPleaseWait},
    {"cLST_POPUP_TITLE_CONGRATULATIONS", &kLstPopupTitleCongratulations},
    {"cLST_POPUP_MSG_YOU_EARNED", &kLstPopupMsgYouEarned},
    {"cLST_POPUP_MSG_NEW_CUBE_UNLOCKED", &kLstPopupMsgNewCubeUnlocked},
    {"cLST_POPUP_MSG_FAILED_TO_SHARE", &kLstPopupMsgFailedToShare},
    {"cLST_POPUP_MSG_SCORE_SHARED", &kLstPopupMsgScoreShared},
    {"cLST_POPUP_MSG_FREE_ORBS", &kLstPopupMsgFreeOrbs},
    {"cLST_POPUP_TITLE_OOPS", &kLstPopupTitleOops},
    {"cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER", &kLstPopupMsgPleaseTryAgainLater},
    {"cLST_POPUP_TITLE_ERROR", &kLstPopupTitleError},
    {"cLST_POPUP_MSG_TRANSACTION_FAILED", &kLstPopupMsgTransactionFailed},
    {"cLST_POPUP_MSG_NO_INTERNET", &kLstPopupMsgNoInternet},
    {"cLST_POPUP_TITLE_ALERT", &kLstPopupTitleAlert},
    {"cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED", &kLstPopupMsgTransactionsHaveBeenRestored},
    {"cLST_FEEDBACK_PERFECT", &kLstFeedbackPerfect},
    {"cLST_FEEDBACK_GOOD", &kLstFeedbackGood},
    {"cLST_FEEDBACK_OK", &kLstFeedbackOk},
    {"cLST_POWER_BONUS", &kLstPowerBonus},
}};
