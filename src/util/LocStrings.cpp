#include "util/LocStrings.h"

#include "core/GameState.h"

namespace {

/// A row of the table; rejects a row that does not have one entry per language.
template <size_t N>
consteval LocStrings::Texts Row(const char* const (&texts)[N]) {
    static_assert(N == LocStrings::cLANGUAGE_COUNT, "a text row needs one entry per language");
    LocStrings::Texts row{};
    for (size_t i = 0; i < N; ++i) {
        row[i] = texts[i];
    }
    return row;
}

}  // namespace

const char* LocStrings::Get(const Texts& key) {
    return Get(key, GameState::pLocalization.pLanguageIdx);
}

const char* LocStrings::Get(const Texts& key, int32_t languageIdx) {
    if (languageIdx < 0 || languageIdx >= cLANGUAGE_COUNT) {
        return key[cLANGUAGE_IDX_EN];
    }
    return key[static_cast<size_t>(languageIdx)];
}

const LocStrings::Texts LocStrings::cLST_COUNTRY =
    Row({"en", "pt", "br", "es", "fr", "de", "it", "ru", "jp", "cn_s", "cn_t"});
const LocStrings::Texts LocStrings::cLST_SUB_SHOP_BTN_NO_ADS = Row(
    {"no\nads", "sem\nanúncios", "sem\nanúncios", "sin\nanuncios", "sans\npub", "keine\nWerbung",
     "niente\npubblicità", "без\nрекламы", "広告\nなし", "无\n广告", "無\n廣告"});
const LocStrings::Texts LocStrings::cLST_SUB_GAME_OVER_TITLE =
    Row({"GAME OVER", "FIM DE JOGO", "FIM DE JOGO", "FIN DEL JUEGO", "PARTIE TERMINÉE", "", "", "",
         "", "", ""});
const LocStrings::Texts LocStrings::cLST_SUB_GAME_OVER_FREE =
    Row({"free", "grátis", "grátis", "gratis", "gratuit", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_SUB_GAME_OVER_DESC_SCORE =
    Row({"score", "pontos", "pontos", "puntos", "score", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_SUB_GAME_OVER_DESC_BEST =
    Row({"best", "recorde", "recorde", "récord", "record", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_SUB_GAME_OVER_DESC_SHARE =
    Row({"SHARE", "PARTILHAR", "COMPARTILHAR", "COMPARTIR", "PARTAGER", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST =
    Row({"NEW BEST", "NOVO RECORDE", "NOVO RECORDE", "NUEVO RÉCORD", "NOUVEAU RECORD", "", "", "",
         "", "", ""});
const LocStrings::Texts LocStrings::cLST_SUB_GAME_OVER_TAP_TO_RESTART =
    Row({"TAP TO RESTART", "TOCA PARA RECOMEÇAR", "TOQUE PARA REINICIAR", "TOCA PARA REINICIAR",
         "TOUCHE POUR REJOUER", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_SUB_MAIN_TAP_TO_PLAY =
    Row({"TAP TO PLAY", "TOCA PARA JOGAR", "TOQUE PARA JOGAR", "TOCA PARA JUGAR",
         "TOUCHE POUR JOUER", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_CURRENCY_PREFIX =
    Row({"", "", "", "", "", "", "", "", "$", "", ""});
const LocStrings::Texts LocStrings::cLST_CURRENCY_SUFFIX =
    Row({"$", "$", "$", "$", "$", "$", "$", "$", "", "$", "$"});
const LocStrings::Texts LocStrings::cLST_FREE_UPGRADE =
    Row({"free upgrade", "melhoria grátis", "upgrade grátis", "mejora gratis",
         "amélioration gratuite", "Gratis-Upgrade", "potenziamento gratis", "бесплатное улучшение",
         "無料アップグレード", "免费升级", "免費升級"});
const LocStrings::Texts LocStrings::cLST_YOU_EARNED_T =
    Row({"you earned", "ganhaste", "você ganhou", "has ganado", "tu as gagné", "", "hai guadagnato",
         "вы заработали", "獲得金額", "你赚了", "你賺了"});
const LocStrings::Texts LocStrings::cLST_THIS_RUN =
    Row({"this run", "nesta ronda", "nesta rodada", "en esta partida", "", "in dieser Runde", "",
         "", "今回のプレイ", "", ""});
const LocStrings::Texts LocStrings::cLST_COLLECT =
    Row({"collect", "receber", "receber", "recoger", "prendre", "einsammeln", "raccogli", "забрать",
         "受け取る", "收集", "收集"});
const LocStrings::Texts LocStrings::cLST_YOU_EARNED_W =
    Row({"you earned", "ganhaste", "você ganhou", "has ganado", "tu as gagné", "", "hai guadagnato",
         "вы заработали", "獲得金額", "你赚了", "你賺了"});
const LocStrings::Texts LocStrings::cLST_WHILE_OFFLINE =
    Row({"while offline", "enquanto estavas fora", "enquanto estava offline", "sin conexión",
         "hors ligne", "offline verdient", "", "", "オフライン中", "", ""});
const LocStrings::Texts LocStrings::cLST_REACH =
    Row({"Reach", "Alcança", "Alcance", "Alcanza", "Atteins", "Erreiche", "Raggiungi", "Достигни",
         "", "达到", "達到"});
const LocStrings::Texts LocStrings::cLST_TO_UNLOCK_A_NEW_ITEM = Row(
    {"m to unlock a new item", "m para desbloquear um novo item", "m para desbloquear um novo item",
     "m para desbloquear un objeto nuevo", "m pour débloquer un nouvel objet",
     "m, um ein neues Item freizuschalten", "m per sbloccare un nuovo oggetto",
     "м, чтобы открыть новый предмет", "mで新アイテム解放", "米解锁新物品", "米解鎖新物品"});
const LocStrings::Texts LocStrings::cLST_STRENGTH =
    Row({"STRENGTH", "FORÇA", "FORÇA", "FUERZA", "FORCE", "STÄRKE", "FORZA", "СИЛА", "パワー",
         "力量", "力量"});
const LocStrings::Texts LocStrings::cLST_THROW =
    Row({"Throw", "Lançar", "Lançar", "Lanzar", "Lancer", "Wurf", "Lancio", "Бросок", "", "投掷",
         "投擲"});
const LocStrings::Texts LocStrings::cLST_HARDER =
    Row({"% harder", "% mais forte", "% mais forte", "% más fuerte", "% plus fort", "% stärker",
         "% più forte", "% сильнее", "% 強く", "% 更强", "% 更強"});
const LocStrings::Texts LocStrings::cLST_UPGRADE_FOR =
    Row({"Upgrade for", "Melhorar por", "Melhorar por", "Mejorar por", "Améliorer pour",
         "Verbessern für", "Potenzia per", "Улучшить за", "", "升级需要", "花費"});
const LocStrings::Texts LocStrings::cLST_UPGRADE_FOR_SUFFIX =
    Row({"", "", "", "", "", "", "", "", "でアップグレード", "", "升級"});
const LocStrings::Texts LocStrings::cLST_SPEED =
    Row({"SPEED", "VELOCIDADE", "VELOCIDADE", "VELOCIDAD", "VITESSE", "TEMPO", "VELOCITÀ",
         "СКОРОСТЬ", "スピード", "速度", "速度"});
const LocStrings::Texts LocStrings::cLST_STONES_GO =
    Row({"Stones go", "As pedras vão", "As pedras vão", "Las piedras van", "Les pierres vont",
         "Steine fliegen", "Le pietre vanno", "Камни летят", "石が飛ぶ", "石头飞得", "石頭飛得"});
const LocStrings::Texts LocStrings::cLST_FASTER =
    Row({"% faster", "% mais rápido", "% mais rápido", "% más rápido", "% plus vite", "% schneller",
         "% più veloci", "% быстрее", "% 速く", "% 更快", "% 更快"});
const LocStrings::Texts LocStrings::cLST_SKIPPING =
    Row({"SKIPPING", "RICOCHETE", "RICOCHETE", "REBOTES", "RICOCHETS", "HÜPFER", "RIMBALZI",
         "ОТСКОКИ", "水切り", "打水漂", "打水漂"});
const LocStrings::Texts LocStrings::cLST_STONES_SKIP =
    Row({"Stones skip", "As pedras saltam", "As pedras quicam", "Las piedras rebotan",
         "Les pierres ricochent", "Steine hüpfen", "Le pietre rimbalzano", "Камни прыгают",
         "石が跳ねる", "石头弹跳", "石頭彈跳"});
const LocStrings::Texts LocStrings::cLST_MORE =
    Row({"% more", "% mais", "% mais", "% más", "% de plus", "% mehr", "% in più", "% больше",
         "% 多く", "% 更多", "% 更多"});
const LocStrings::Texts LocStrings::cLST_OFFLINE =
    Row({"OFFLINE", "OFFLINE", "OFFLINE", "SIN CONEXIÓN", "HORS LIGNE", "OFFLINE", "OFFLINE",
         "ОФЛАЙН", "オフライン", "离线", "離線"});
const LocStrings::Texts LocStrings::cLST_EARNING =
    Row({"Earning", "A ganhar", "Ganhando", "Ganando", "Gain", "Verdienst", "Guadagno", "Доход",
         "収入", "收入", "收入"});
const LocStrings::Texts LocStrings::cLST_PER_HOUR =
    Row({"per hour", "por hora", "por hora", "por hora", "par heure", "pro Stunde", "all'ora",
         "в час", "毎時", "", ""});
const LocStrings::Texts LocStrings::cLST_LV =
    Row({"Lv", "Nv", "Nv", "Nv", "Niv", "Lv", "Liv", "Ур", "Lv", "等级", "等級"});
const LocStrings::Texts LocStrings::cLST_NEW_BEST =
    Row({"NEW BEST!", "Novo Melhor!", "Novo Melhor!", "¡Nuevo récord!", "Nouveau record !",
         "Neuer Rekord!", "Nuovo record!", "Новый рекорд!", "新記録！", "新高分！", "新紀錄！"});
const LocStrings::Texts LocStrings::cLST_TAP = Row(
    {"TAP", "TOCA", "TOQUE", "TOCA", "TOUCHE", "TIPPEN", "TOCCA", "ЖМИ", "タップ", "点击", "點擊"});
const LocStrings::Texts LocStrings::cLST_UPGRADE =
    Row({"UPGRADE", "MELHORAR", "MELHORAR", "MEJORAR", "AMÉLIORER", "VERBESSERN", "POTENZIA",
         "УЛУЧШИТЬ", "強化", "升级", "升級"});
const LocStrings::Texts LocStrings::cLST_NEW_ITEM_UNLOCKED =
    Row({"NEW ITEM\nUNLOCKED", "NOVO ITEM\nDESBLOQUEADO", "NOVO ITEM\nDESBLOQUEADO",
         "NUEVO OBJETO\nDESBLOQUEADO", "NOUVEL OBJET\nDÉBLOQUÉ", "NEUES ITEM\nFREIGESCHALTET",
         "NUOVO OGGETTO\nSBLOCCATO", "НОВЫЙ ПРЕДМЕТ\nОТКРЫТ", "新アイテム\n解放！",
         "新物品\n已解锁", "新物品\n已解鎖"});
const LocStrings::Texts LocStrings::cLST_MAX =
    Row({"MAX", "MÁX", "MÁX", "MÁX", "MAX", "MAX", "MAX", "МАКС", "MAX", "最大", "最大"});
const LocStrings::Texts LocStrings::cLST_SHARE_OMG_I_JUST_SCORED =
    Row({"OMG! I scored", "OMG! Fiz", "OMG! Eu fiz", "¡OMG! Hice", "OMG ! J'ai fait", "", "", "",
         "", "", ""});
const LocStrings::Texts LocStrings::cLST_SHARE_GAME =
    Row({"in #Corvantis1971 !", "pontos no #Corvantis1971 !", "pontos no #Corvantis1971 !",
         "puntos no #Corvantis1971 !", "points à #Corvantis1971 !", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_SHARE_CAN_YOU_BEAT_MY_SCORE = Row(
    {"Can you beat my score?", "Consegues bater o meu recorde?", "Você consegue bater meu recorde?",
     "¿Puedes superar mi puntuación?", "Peux-tu battre mon score ?", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_POPUP_BTN_OK =
    Row({"OK", "OK", "OK", "OK", "OK", "OK", "OK", "ОК", "OK", "确定", "確定"});
const LocStrings::Texts LocStrings::cLST_POPUP_TITLE_PLEASE_WAIT =
    Row({"please wait", "aguarda", "aguarde", "espera", "patiente", "bitte warten", "attendi",
         "подождите", "お待ちください", "请稍候", "請稍候"});
const LocStrings::Texts LocStrings::cLST_POPUP_MSG_CONNECTING_TO_THE_STORE =
    Row({"connecting to\nthe store...", "a ligar à\nloja...", "conectando à\nloja...",
         "conectando con\nla tienda...", "connexion à\nla boutique...",
         "verbinde mit\ndem Store...", "connessione\nal negozio...", "подключение\nк магазину...",
         "ストアに\n接続中…", "正在连接\n商店…", "正在連接\n商店…"});
const LocStrings::Texts LocStrings::cLST_POPUP_MSG_PLEASE_WAIT =
    Row({"please wait...", "aguarda...", "aguarde...", "espera...", "patiente...",
         "bitte warten...", "attendi...", "подождите...", "お待ちください…", "请稍候…", "請稍候…"});
const LocStrings::Texts LocStrings::cLST_POPUP_TITLE_CONGRATULATIONS =
    Row({"Congratulations!", "Parabéns!", "Parabéns!", "¡Felicidades!", "Félicitations !", "", "",
         "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_POPUP_MSG_YOU_EARNED =
    Row({"you got", "recebeste", "você ganhou", "has conseguido", "tu as obtenu", "", "", "", "",
         "", ""});
const LocStrings::Texts LocStrings::cLST_POPUP_MSG_NEW_CUBE_UNLOCKED =
    Row({"New Cube Unlocked!", "Novo cubo desbloqueado!", "Novo cubo desbloqueado!",
         "¡Nuevo cubo desbloqueado!", "Nouveau cube débloqué !", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_POPUP_MSG_FAILED_TO_SHARE =
    Row({"Failed to Share!", "Falha ao partilhar!", "Falha ao compartilhar!",
         "¡Error al compartir!", "Échec du partage !", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_POPUP_MSG_SCORE_SHARED =
    Row({"Score shared!", "Pontuação partilhada!", "Pontuação compartilhada!",
         "¡Puntuación compartida!", "Score partagé !", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_POPUP_MSG_FREE_ORBS =
    Row({"Free orbs", "Orbes grátis", "Orbes grátis", "Orbes gratis", "Orbes gratuits", "", "", "",
         "", "", ""});
const LocStrings::Texts LocStrings::cLST_POPUP_TITLE_OOPS =
    Row({"oops!", "ups!", "opa!", "¡uy!", "oups !", "hoppla!", "ops!", "упс!", "おっと！", "哎呀！",
         "哎呀！"});
const LocStrings::Texts LocStrings::cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER = Row(
    {"please try\nagain later...", "tenta novamente\nmais tarde...",
     "tente novamente\nmais tarde...", "inténtalo de nuevo\nmás tarde...", "réessaie\nplus tard...",
     "bitte später\nerneut versuchen...", "riprova\npiù tardi...", "попробуйте\nпозже...",
     "後でもう一度\nお試しください…", "请稍后\n再试…", "請稍後\n再試…"});
const LocStrings::Texts LocStrings::cLST_POPUP_TITLE_ERROR =
    Row({"error", "erro", "erro", "error", "erreur", "Fehler", "errore", "ошибка", "エラー", "错误",
         "錯誤"});
const LocStrings::Texts LocStrings::cLST_POPUP_MSG_TRANSACTION_FAILED = Row(
    {"transaction\nfailed!", "transação\nfalhou!", "transação\nfalhou!", "¡transacción\nfallida!",
     "transaction\néchouée !", "Transaktion\nfehlgeschlagen!", "transazione\nnon riuscita!",
     "транзакция\nне удалась!", "取引に\n失敗しました！", "交易\n失败！", "交易\n失敗！"});
const LocStrings::Texts LocStrings::cLST_POPUP_MSG_NO_INTERNET =
    Row({"no internet?", "sem internet?", "sem internet?", "¿sin internet?", "pas d'internet ?",
         "kein Internet?", "niente internet?", "нет интернета?", "インターネットなし？",
         "没有网络？", "沒有網路？"});
const LocStrings::Texts LocStrings::cLST_POPUP_TITLE_ALERT =
    Row({"alert", "alerta", "alerta", "alerta", "alerte", "", "", "", "", "", ""});
const LocStrings::Texts LocStrings::cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED =
    Row({"transactions\nrestored!", "transações\nrestauradas!", "transações\nrestauradas!",
         "¡transacciones\nrestauradas!", "transactions\nrestaurées !", "Käufe\nwiederhergestellt!",
         "acquisti\nripristinati!", "покупки\nвосстановлены!", "購入を\n復元しました！",
         "交易\n已恢复！", "交易\n已恢復！"});
const LocStrings::Texts LocStrings::cLST_FEEDBACK_PERFECT =
    Row({"PERFECT", "PERFEITO", "PERFEITO", "PERFECTO", "PARFAIT", "PERFEKT", "PERFETTO",
         "ИДЕАЛЬНО", "パーフェクト", "完美", "完美"});
const LocStrings::Texts LocStrings::cLST_FEEDBACK_GOOD =
    Row({"GOOD", "BOM", "BOM", "BIEN", "BIEN", "GUT", "BENE", "ХОРОШО", "グッド", "很好", "很好"});
const LocStrings::Texts LocStrings::cLST_FEEDBACK_OK =
    Row({"OK", "OK", "OK", "OK", "OK", "OK", "OK", "НОРМ", "OK", "还行", "還行"});
const LocStrings::Texts LocStrings::cLST_POWER_BONUS =
    Row({"Power Bonus!", "Bónus de Força!", "Bônus de Força!", "¡Bonus de Fuerza!",
         "Bonus de puissance !", "Kraftbonus!", "Bonus potenza!", "Бонус силы!", "パワーボーナス！",
         "力量奖励！", "力量獎勵！"});

// Longer translations get smaller text so they fit the same button or line.
const LocStrings::Scales LocStrings::cLST_SUB_SHOP_NO_ADS_TEXT_SCALE = {{{0.1f, 0.1f},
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
const LocStrings::Scales LocStrings::cLST_SUB_GAME_OVER_DESC_SHARE_SCALE = {{{0.1f, 0.1f},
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
const LocStrings::Scales LocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE = {{{0.1f, 0.1f},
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
const LocStrings::Scales LocStrings::cLST_SUB_GAME_OVER_DESC_BEST_SCALE = {{{0.1f, 0.1f},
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

const std::array<LocStrings::Key, 64> LocStrings::cALL_KEYS = {{
    {"cLST_COUNTRY", &cLST_COUNTRY},
    {"cLST_SUB_SHOP_BTN_NO_ADS", &cLST_SUB_SHOP_BTN_NO_ADS},
    {"cLST_SUB_GAME_OVER_TITLE", &cLST_SUB_GAME_OVER_TITLE},
    {"cLST_SUB_GAME_OVER_FREE", &cLST_SUB_GAME_OVER_FREE},
    {"cLST_SUB_GAME_OVER_DESC_SCORE", &cLST_SUB_GAME_OVER_DESC_SCORE},
    {"cLST_SUB_GAME_OVER_DESC_BEST", &cLST_SUB_GAME_OVER_DESC_BEST},
    {"cLST_SUB_GAME_OVER_DESC_SHARE", &cLST_SUB_GAME_OVER_DESC_SHARE},
    {"cLST_SUB_GAME_OVER_DESC_NEW_BEST", &cLST_SUB_GAME_OVER_DESC_NEW_BEST},
    {"cLST_SUB_GAME_OVER_TAP_TO_RESTART", &cLST_SUB_GAME_OVER_TAP_TO_RESTART},
    {"cLST_SUB_MAIN_TAP_TO_PLAY", &cLST_SUB_MAIN_TAP_TO_PLAY},
    {"cLST_CURRENCY_PREFIX", &cLST_CURRENCY_PREFIX},
    {"cLST_CURRENCY_SUFFIX", &cLST_CURRENCY_SUFFIX},
    {"cLST_FREE_UPGRADE", &cLST_FREE_UPGRADE},
    {"cLST_YOU_EARNED_T", &cLST_YOU_EARNED_T},
    {"cLST_THIS_RUN", &cLST_THIS_RUN},
    {"cLST_COLLECT", &cLST_COLLECT},
    {"cLST_YOU_EARNED_W", &cLST_YOU_EARNED_W},
    {"cLST_WHILE_OFFLINE", &cLST_WHILE_OFFLINE},
    {"cLST_REACH", &cLST_REACH},
    {"cLST_TO_UNLOCK_A_NEW_ITEM", &cLST_TO_UNLOCK_A_NEW_ITEM},
    {"cLST_STRENGTH", &cLST_STRENGTH},
    {"cLST_THROW", &cLST_THROW},
    {"cLST_HARDER", &cLST_HARDER},
    {"cLST_UPGRADE_FOR", &cLST_UPGRADE_FOR},
    {"cLST_UPGRADE_FOR_SUFFIX", &cLST_UPGRADE_FOR_SUFFIX},
    {"cLST_SPEED", &cLST_SPEED},
    {"cLST_STONES_GO", &cLST_STONES_GO},
    {"cLST_FASTER", &cLST_FASTER},
    {"cLST_SKIPPING", &cLST_SKIPPING},
    {"cLST_STONES_SKIP", &cLST_STONES_SKIP},
    {"cLST_MORE", &cLST_MORE},
    {"cLST_OFFLINE", &cLST_OFFLINE},
    {"cLST_EARNING", &cLST_EARNING},
    {"cLST_PER_HOUR", &cLST_PER_HOUR},
    {"cLST_LV", &cLST_LV},
    {"cLST_NEW_BEST", &cLST_NEW_BEST},
    {"cLST_TAP", &cLST_TAP},
    {"cLST_UPGRADE", &cLST_UPGRADE},
    {"cLST_NEW_ITEM_UNLOCKED", &cLST_NEW_ITEM_UNLOCKED},
    {"cLST_MAX", &cLST_MAX},
    {"cLST_SHARE_OMG_I_JUST_SCORED", &cLST_SHARE_OMG_I_JUST_SCORED},
    {"cLST_SHARE_GAME", &cLST_SHARE_GAME},
    {"cLST_SHARE_CAN_YOU_BEAT_MY_SCORE", &cLST_SHARE_CAN_YOU_BEAT_MY_SCORE},
    {"cLST_POPUP_BTN_OK", &cLST_POPUP_BTN_OK},
    {"cLST_POPUP_TITLE_PLEASE_WAIT", &cLST_POPUP_TITLE_PLEASE_WAIT},
    {"cLST_POPUP_MSG_CONNECTING_TO_THE_STORE", &cLST_POPUP_MSG_CONNECTING_TO_THE_STORE},
    {"cLST_POPUP_MSG_PLEASE_WAIT", &cLST_POPUP_MSG_PLEASE_WAIT},
    {"cLST_POPUP_TITLE_CONGRATULATIONS", &cLST_POPUP_TITLE_CONGRATULATIONS},
    {"cLST_POPUP_MSG_YOU_EARNED", &cLST_POPUP_MSG_YOU_EARNED},
    {"cLST_POPUP_MSG_NEW_CUBE_UNLOCKED", &cLST_POPUP_MSG_NEW_CUBE_UNLOCKED},
    {"cLST_POPUP_MSG_FAILED_TO_SHARE", &cLST_POPUP_MSG_FAILED_TO_SHARE},
    {"cLST_POPUP_MSG_SCORE_SHARED", &cLST_POPUP_MSG_SCORE_SHARED},
    {"cLST_POPUP_MSG_FREE_ORBS", &cLST_POPUP_MSG_FREE_ORBS},
    {"cLST_POPUP_TITLE_OOPS", &cLST_POPUP_TITLE_OOPS},
    {"cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER", &cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER},
    {"cLST_POPUP_TITLE_ERROR", &cLST_POPUP_TITLE_ERROR},
    {"cLST_POPUP_MSG_TRANSACTION_FAILED", &cLST_POPUP_MSG_TRANSACTION_FAILED},
    {"cLST_POPUP_MSG_NO_INTERNET", &cLST_POPUP_MSG_NO_INTERNET},
    {"cLST_POPUP_TITLE_ALERT", &cLST_POPUP_TITLE_ALERT},
    {"cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED",
     &cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED},
    {"cLST_FEEDBACK_PERFECT", &cLST_FEEDBACK_PERFECT},
    {"cLST_FEEDBACK_GOOD", &cLST_FEEDBACK_GOOD},
    {"cLST_FEEDBACK_OK", &cLST_FEEDBACK_OK},
    {"cLST_POWER_BONUS", &cLST_POWER_BONUS},
}};
