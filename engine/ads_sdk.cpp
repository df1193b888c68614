/*
 * Simulates loading, showing and closing ads, with delayed calls in place of a network. Each ad
 * object hangs under one host found by name, and carries a child called "View" that is switched on
 * and off rather than rebuilt. A load runs from LoadAd through StartLoad to Deliver, which either
 * reports failure or sets `loaded_` and raises OnAdLoaded. Full-screen ads then pass through
 * BeginShow and EndShow, which guard the showing state, while a banner derives its visibility from
 * its loaded and hidden flags.
 */
#include "engine/ads_sdk.h"

#include "engine/engine.h"
#include "engine/ui.h"

namespace engine {

namespace {

constexpr const char* kHostName = "AdsSdk";
constexpr Color kBannerColor = Color::Rgb8(0x23, 0x2B, 0x3A);
constexpr Color kBannerEdge = Color::Rgb8(0xF2, 0xC1, 0x2E);
// The fourth value is the opacity: 0xF2 of 0xFF is about 95 percent, so the scene stays faintly
// visible behind the card.
constexpr Color kBackdrop = Color::Rgb8(0x0B, 0x10, 0x1A, 0xF2);
constexpr Color kCard = Color::Rgb8(0xF4, 0xF6, 0xFA);
constexpr Color kInk = Color::Rgb8(0x22, 0x2A, 0x38);
constexpr Color kBadge = Color::Rgb8(0xF2, 0xC1, 0x2E);
constexpr Color kClose = Color::Rgb8(0x39, 0x42, 0x54);

GameObject& Box(GameObject& parent, const std::string& name, Vec2 size, Vec2 pos, Color color) {
    GameObject& o = parent.CreateChild(name);
    o.transform().SetSizeDelta(size);
    o.transform().SetAnchoredPosition(pos);
    o.AddComponent<Image>().SetColor(color);
    return o;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 box,
            Vec2 pos, Color color, bool bold = false) {
    GameObject& o = parent.CreateChild(name);
    o.transform().SetSizeDelta(box);
    o.transform().SetAnchoredPosition(pos);
    auto& t = o.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(color);
    t.bold = bold;
    t.overflow = TextOverflow::Shrink;
    return t;
}

// A full-screen layer that swallows every touch below it, with a card and a close button.
GameObject& BuildFullScreenView(GameObject& adObject, const std::string& title, const std::string& subtitle,
                                const std::string& unitId, Ref<GameObject>& closeOut) {
    // The name must stay "View", because ViewOf looks the child up by it whenever an ad is shown
    // or hidden.
    GameObject& view = adObject.CreateChild("View");
    view.transform().Stretch();
    auto& back = view.AddComponent<Image>();
    back.SetColor(kBackdrop);
    GameObject& card = Box(view, "Card", {860, 1180}, {0, 0}, kCard);
    Box(card, "Badge", {150, 64}, {-330, 520}, kBadge);
    Label(card, "BadgeText", "Ad", 40, {150, 64}, {-330, 520}, kInk, true);
    Label(card, "Title", title, 96, {760, 140}, {0, 200}, kInk, true);
    Label(card, "Subtitle", subtitle, 46, {760, 90}, {0, 60}, kInk);
    Label(card, "Unit", unitId, 30, {760, 60}, {0, -420}, Color::Rgb8(0x6A, 0x74, 0x88));
    GameObject& close = Box(card, "Close", {130, 130}, {345, 540}, kClose);
    Label(close, "X", "\u2715", 64, {130, 130}, {0, 0}, Color::White(), true);
    close.AddComponent<Button>();
    // The caller connects the click itself, since each ad type has its own Close; this hands back
    // a reference to the button for that.
    closeOut = Ref<GameObject>(close);
    // Starts hidden; BeginShow switches it on once an ad has loaded.
    view.SetActive(false);
    return view;
}

GameObject* ViewOf(const Component& c) { return c.gameObject().Find("View"); }

}  // namespace

// --- AdsSdk ----------------------------------------------------------------------------------------

AdsSdk& AdsSdk::Of(Engine& engine) {
    // The host is looked up on each call instead of being kept in a static, so every engine gets
    // its own.
    if (GameObject* host = engine.FindObject(kHostName))
        if (auto* sdk = host->GetComponent<AdsSdk>()) return *sdk;
    GameObject& host = engine.CreateObject(kHostName);
    // Ads are children of the host, so keeping it across scene loads keeps them and their pending
    // loads too.
    host.DontDestroyOnLoad();
    auto& canvas = host.AddComponent<Canvas>();
    canvas.sortOrder = kOverlaySortOrder;
    return host.AddComponent<AdsSdk>();
}

double AdsSdk::LoadDelay() const {
    const float d = engine().settings().GetFloat("ads.loadDelay", 1.0f);
    // A negative setting counts as no delay.
    return d < 0 ? 0.0 : d;
}

bool AdsSdk::DrawFailure(std::string& message) const {
    const float rate = engine().settings().GetFloat("ads.failRate", 0.0f);
    // Returning before the draw leaves the random sequence untouched when failures are switched
    // off.
    if (rate <= 0) return false;
    // At a rate of 1 or more the draw is skipped and the load fails. At 0.25, a draw of 0.10 fails
    // and one of 0.25 succeeds.
    if (rate < 1 && engine().random().Value() >= rate) return false;
    message = "Request Error: No fill.";
    return true;
}

GameObject& AdsSdk::NewAdObject(const std::string& name) {
    GameObject& o = gameObject().CreateChild(name);
    // The ad's object fills the canvas, so a view inside it can anchor to the screen's edges and
    // corners.
    o.transform().Stretch();
    return o;
}

// --- BannerView ------------------------------------------------------------------------------------

Ref<BannerView> BannerView::Create(Engine& engine, std::string unitId, AdSize size, AdPosition position) {
    GameObject& o = AdsSdk::Of(engine).NewAdObject("Banner");
    auto& b = o.AddComponent<BannerView>();
    b.unitId_ = std::move(unitId);
    b.size_ = size;
    b.position_ = position;

    // The strip is measured in points: a 360-point-wide phone is 1080 canvas units across.
    const Vec2 strip{size.width * 3.f, size.height * 3.f};
    GameObject& view = o.CreateChild("View");
    const bool top =
        position == AdPosition::Top || position == AdPosition::TopLeft || position == AdPosition::TopRight;
    // Horizontal anchor: 0 is the left edge, 1 the right and 0.5 the middle, so Top, Bottom and
    // Center are all centred.
    const float ax = (position == AdPosition::TopLeft || position == AdPosition::BottomLeft)     ? 0.f
                     : (position == AdPosition::TopRight || position == AdPosition::BottomRight) ? 1.f
                                                                                                 : 0.5f;
    const float ay = position == AdPosition::Center ? 0.5f : (top ? 1.f : 0.f);
    // Anchor and pivot share one point, so the strip lies inside the screen against its edge.
    // TopLeft gives (0, 1) for both, which puts the strip's top left corner in the screen's.
    view.transform().SetAnchors({ax, ay}, {ax, ay});
    view.transform().SetPivot({ax, ay});
    view.transform().SetSizeDelta(strip);
    view.transform().SetAnchoredPosition({0, 0});  // anchors keep the old place; the strip sits on the edge
    view.AddComponent<Image>().SetColor(kBannerEdge);
    // Eight units smaller each way than the strip, so a border of four units in the edge colour
    // shows all round.
    GameObject& inner = Box(view, "Inner", {strip.x - 8, strip.y - 8}, {0, 0}, kBannerColor);
    // Measured from the middle: a 960-unit strip puts the badge at -480 + 70 = -410, near the left
    // end.
    Box(inner, "Badge", {90, 54}, {-strip.x / 2 + 70, 0}, kBadge);
    Label(inner, "BadgeText", "Ad", 34, {90, 54}, {-strip.x / 2 + 70, 0}, kInk, true);
    // The label gives up 220 units of width and moves 40 to the right to leave room for the badge.
    Label(inner, "Label", "Test Ad \u2014 Tavrelle", 54, {strip.x - 220, strip.y - 20}, {40, 0},
          Color::White(), true);
    auto& button = view.AddComponent<Button>();
    // A scale of 1 keeps the strip at full size while it is pressed.
    button.pressedScale = 1;
    button.onClick.Add<&BannerView::Click>(b);
    view.SetActive(false);
    return Ref<BannerView>(b);
}

void BannerView::LoadAd(const AdRequest&) {
    // Destroy only takes effect at the end of the frame, so a load asked for in between is
    // refused. A loaded banner may load again, and its strip stays up meanwhile, even if the new
    // load fails.
    if (IsLoading() || IsDestroyPending()) return;
    StartLoad();
}

void BannerView::Show() {
    // Works before the load has finished as well: the flag is remembered and Refresh applies it
    // when the ad arrives.
    hidden_ = false;
    Refresh();
}

void BannerView::Hide() {
    hidden_ = true;
    Refresh();
}

void BannerView::Destroy() {
    // Drops a pending Deliver, so no load event follows the call to Destroy.
    CancelInvoke();
    gameObject().Destroy();
}

bool BannerView::IsVisible() const {
    GameObject* v = ViewOf(*this);
    // Asks for the state in the hierarchy, so a strip under an inactive parent does not count as
    // visible.
    return v && v->activeInHierarchy();
}

void BannerView::Refresh() {
    if (GameObject* v = ViewOf(*this)) v->SetActive(loaded_ && !hidden_);
}

void BannerView::Click() {
    // The three events run one after the other within the tap, so a handler that pauses on opening
    // is followed at once by the one that resumes on closing.
    OnAdOpening.Invoke();
    OnAdLeavingApplication.Invoke();
    OnAdClosed.Invoke();
}

// --- InterstitialAd --------------------------------------------------------------------------------

Ref<InterstitialAd> InterstitialAd::Create(Engine& engine, std::string unitId) {
    GameObject& o = AdsSdk::Of(engine).NewAdObject("Interstitial");
    auto& ad = o.AddComponent<InterstitialAd>();
    ad.unitId_ = std::move(unitId);
    // Reads the id from the ad, because the parameter has already been moved from.
    BuildFullScreenView(o, "Test Ad", "Tavrelle \u2014 test interstitial", ad.unitId_, ad.close_);
    if (GameObject* c = ad.close_.Get()) c->GetComponent<Button>()->onClick.Add<&InterstitialAd::Close>(ad);
    return Ref<InterstitialAd>(ad);
}

// --- FullScreenAd ---------------------------------------------------------------------------------

// --- Ad --------------------------------------------------------------------------------------------

void Ad::StartLoad() {
    loading_ = true;
    // Counts attempts, so loads that later fail are included.
    AdsSdk::Of(engine()).loadsStarted++;
    Invoke("Deliver", static_cast<float>(AdsSdk::Of(engine()).LoadDelay()), [this] { Deliver(); });
}

void Ad::Deliver() {
    // Cleared before any event is raised, so a handler of OnAdFailedToLoad can call LoadAd again
    // straight away.
    loading_ = false;
    std::string message;
    if (AdsSdk::Of(engine()).DrawFailure(message)) {
        OnAdFailedToLoad.Invoke(message);
        return;
    }
    // Must be set before Loaded, because a banner's Refresh reads it. The strip is therefore
    // already up, unless hidden, when OnAdLoaded handlers run.
    loaded_ = true;
    Loaded();
    OnAdLoaded.Invoke();
}

bool FullScreenAd::BeginShow() {
    if (!loaded_ || showing_) return false;
    // Showing spends the ad, so another Show needs a new load. An interstitial can already start
    // that load while this one is on screen.
    loaded_ = false;
    showing_ = true;
    engine().input().SetBackKeyOverlay(this);
    if (GameObject* v = ViewOf(*this)) v->SetActive(true);
    // Raised last, so handlers find the view up and IsShowing true.
    OnAdOpening.Invoke();
    return true;
}

bool FullScreenAd::EndShow() {
    // Makes a repeated close harmless: the second call returns false and the callers raise no
    // second OnAdClosed.
    if (!showing_) return false;
    showing_ = false;
    if (engine().input().BackKeyOverlay() == nullptr) engine().input().SetBackKeyOverlay(nullptr);
    if (GameObject* v = ViewOf(*this)) v->SetActive(false);
    return true;
}

// --- InterstitialAd --------------------------------------------------------------------------------

void InterstitialAd::LoadAd(const AdRequest&) {
    // Unlike a banner, an interstitial that is loaded and not yet shown keeps its ad and ignores
    // the request.
    if (IsLoading() || IsLoaded() || IsDestroyPending()) return;
    StartLoad();
}

void InterstitialAd::Show() { BeginShow(); }

void InterstitialAd::Close() {
    if (EndShow()) OnAdClosed.Invoke();
}

void InterstitialAd::Destroy() {
    CancelInvoke();
    gameObject().Destroy();
}

// --- RewardBasedVideoAd ----------------------------------------------------------------------------

Ref<RewardBasedVideoAd> RewardBasedVideoAd::Instance(Engine& engine) {
    AdsSdk& sdk = AdsSdk::Of(engine);
    if (GameObject* o = sdk.gameObject().Find("RewardedVideo"))
        if (auto* r = o->GetComponent<RewardBasedVideoAd>()) return Ref<RewardBasedVideoAd>(r);
    GameObject& o = sdk.NewAdObject("RewardedVideo");
    auto& ad = o.AddComponent<RewardBasedVideoAd>();
    // The unit id only arrives with LoadAd, so the card carries a fixed text in its place.
    BuildFullScreenView(o, "Test Video", "Watch to the end for a reward", "rewarded video", ad.close_);
    if (GameObject* c = ad.close_.Get())
        c->GetComponent<Button>()->onClick.Add<&RewardBasedVideoAd::Close>(ad);
    return Ref<RewardBasedVideoAd>(ad);
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& unitId) {
    // Refused while the video is showing, so its unit id cannot change under it.
    if (IsLoading() || IsShowing()) return;
    unitId_ = unitId;
    StartLoad();
}

void RewardBasedVideoAd::Show() {
    if (!BeginShow()) return;
    OnAdStarted.Invoke();
    Invoke("Reward", static_cast<float>(kVideoSeconds), [this] {
        // The check covers a handler of OnAdOpening or OnAdStarted that closes the ad before this
        // call is queued. The reward does not close the view; that is left to Close.
        if (IsShowing()) OnAdRewarded.Invoke(Reward{});
    });
}

void RewardBasedVideoAd::Close() {
    // Closing before the five seconds are up forfeits the reward. Cancelling by name leaves a
    // pending Deliver in place.
    CancelInvoke("Reward");
    if (EndShow()) OnAdClosed.Invoke();
}

}  // namespace engine
