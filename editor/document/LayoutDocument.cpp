#include "editor/document/LayoutDocument.h"

#include "editor/document/DataFieldBox.h"
#include "editor/document/Measures.h"
#include "editor/document/ObjectAppearance.h"
#include "editor/document/ObjectFactory.h"
#include "editor/document/RecordItems.h"
#include "editor/document/RecordWriter.h"
#include "engine/common/MessageBoxes.h"
#include "engine/common/Paths.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "engine/controls/TExShape.h"
#include "engine/controls/Tju2of5.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/images/ImageFilesLoad.h"
#include "platform/sys/PathMapping.h"
#include "platform/text/CaseRules.h"
#include "platform/text/Locale.h"
#include "platform/text/Rounding.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/MessageBoxFlags.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

namespace lm::editor {

namespace {

gfx::Bitmap Placeholder(int width, int height, gfx::Color colour, const char* label) {
    // The outline is drawn one pixel short of the size because drawRect with a one-pixel pen
    // covers width + 1 by height + 1 pixels; at full size its right and bottom edges would fall
    // outside the bitmap.
    gfx::Bitmap bitmap(width, height);
    bitmap.Fill(colour);
    QPainter painter(&bitmap.Image());
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, QString::fromLatin1(label));
    return bitmap;
}

bool Near(double a, double b) {
    // An absolute tolerance, so two parsed values that differ only by floating-point noise count
    // as equal, as 0.1 + 0.2 and 0.3 do. NaN is near nothing, itself included.
    return std::fabs(a - b) < 1e-9;
}

// A card size from a header: negative or absurd values are held to 0 .. 10 m.
double CardMm(const AnsiString& text) {
    const double mm = StrToFloatAnySep(text);
    // The finite test comes first because clamp would let NaN through. -5 becomes 0 and 20000
    // becomes 10000.
    return std::isfinite(mm) ? std::clamp(mm, 0.0, 10000.0) : 0.0;
}

// The stored text's lft/top/wid/hei follow the millimetres; an item whose value already
// stands for them keeps its text as written.
void StoreGeometryItems(LayoutObject& object) {
    if (!StoresGeometryInText(object.Kind()))
        return;
    const MmGeometry& g = object.Geometry();
    const std::pair<const char*, double> items[] = {
        {"lft", g.left}, {"top", g.top}, {"wid", g.width}, {"hei", g.height}};
    AnsiString stored = object.StoredText();
    for (const auto& [key, value] : items) {
        bool same = false;
        try {
            same = Near(StrictMm(GetTabValue(key, stored)), value);
        } catch (const MeasureError&) {
        }
        if (!same)
            stored = SetTabValueTab(key, MmText(value), stored);
    }
    if (stored != object.StoredText())
        object.SetStoredText(std::move(stored));
}

// The record was written from the object as it is now.
bool WrittenFromThis(const WrittenRecord& w, const LayoutObject& object, std::uint64_t context) {
    return w.context == context && w.controlStamp == object.Control().StateStamp() &&
           w.kind == object.Kind() && w.geometry == object.Geometry() && w.bars == object.Bars() &&
           *w.stored == object.StoredText();
}

bool CheckingKeptRecords() {
#ifdef LM_CHECK_KEPT_RECORDS
    return true;
#else
    static const bool checking = [] {
        const char* value = std::getenv("LM_CHECK_KEPT_RECORDS");
        return value != nullptr && *value != '\0' && std::string_view(value) != "0";
    }();
    return checking;
#endif
}

// A kept record that is not what the object writes now is a change the kept records missed.
void CheckKeptRecord(const AnsiString& kept, const AnsiString& fresh) {
    if (kept == fresh)
        return;
    std::fprintf(stderr, "kept record differs from the object's record\nkept:  %s\nfresh: %s\n",
                 kept.c_str(), fresh.c_str());
    std::abort();
}

} // namespace

PlaceholderPictures DefaultPlaceholderPictures() {
    PlaceholderPictures p;
    p.ImP34 = Placeholder(60, 80, gfx::RgbColor(200, 210, 230), "Foto");
    p.ImP41 = Placeholder(120, 30, gfx::RgbColor(230, 230, 200), "Signatur");
    p.ImP11 = Placeholder(60, 60, gfx::RgbColor(210, 230, 210), "1:1");
    p.ImDb = Placeholder(60, 60, gfx::RgbColor(230, 210, 210), "DB");
    return p;
}

LayoutDocument::LayoutDocument()
    : placeholders_(DefaultPlaceholderPictures()), store_(std::make_unique<ImageStore>()),
      appDir_(ExeDir()) {
    defaultTextFont_.SetName("Arial");
    defaultTextFont_.SetSize(11);
}

LayoutDocument::~LayoutDocument() {
    // The card owns the controls it was lent. Taking them back here lets each one go with its
    // object instead of staying on the card, so an attached card must still exist when the
    // document is destroyed.
    AttachCard(nullptr);
}

std::unique_ptr<ImageStore> LayoutDocument::ReplaceStore(std::unique_ptr<ImageStore> store) {
    std::swap(store, store_);
    return store;
}

void LayoutDocument::SetAppDir(const AnsiString& dir) {
    appDir_ = IncludeTrailingBackslash(dir);
    ++recordContext_;
}

LayoutObject* LayoutDocument::FindById(LayoutObject::Id id) const {
    for (const auto& o : objects_) {
        if (o->ObjectId() == id)
            return o.get();
    }
    return nullptr;
}

LayoutObject* LayoutDocument::FindByControl(const ui::GraphicControl* control) const {
    for (const auto& o : objects_) {
        if (&o->Control() == control)
            return o.get();
    }
    return nullptr;
}

std::uint64_t LayoutDocument::NewOrderStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

int LayoutDocument::IndexOf(const LayoutObject* object) const {
    if (object == nullptr)
        return -1;
    for (; validIndices_ < objects_.size(); ++validIndices_)
        objects_[validIndices_]->stackIndex_ = validIndices_;
    const std::size_t i = object->stackIndex_;
    return i < objects_.size() && objects_[i].get() == object ? static_cast<int>(i) : -1;
}

LayoutObject& LayoutDocument::Add(std::unique_ptr<LayoutObject> object, int index) {
    LayoutObject& added = *object;
    if (index < 0 || index > Count())
        index = Count();
    objects_.insert(objects_.begin() + index, std::move(object));
    StaleIndicesFrom(static_cast<std::size_t>(index));
    if (card_ != nullptr) {
        PlaceOnCard(added, index);
        // The control went on top of the card, where the last object belongs; the others
        // take their places again only when it went below some of them.
        if (index != Count() - 1) {
            if (orderBatch_ > 0)
                orderPending_ = true;
            else
                OrderCard();
        }
    }
    if (hooks_.objectAdded)
        hooks_.objectAdded(added);
    modified_ = true;
    return added;
}

std::unique_ptr<LayoutObject> LayoutDocument::Remove(LayoutObject* object) {
    const int index = IndexOf(object);
    if (index < 0)
        return nullptr;
    if (hooks_.objectRemoving)
        hooks_.objectRemoving(*object);
    std::unique_ptr<LayoutObject> taken = std::move(objects_[static_cast<std::size_t>(index)]);
    objects_.erase(objects_.begin() + index);
    StaleIndicesFrom(static_cast<std::size_t>(index));
    if (card_ != nullptr)
        TakeFromCard(*taken);
    modified_ = true;
    return taken;
}

void LayoutDocument::Delete(LayoutObject* object) {
    // The returned pointer is dropped at once, which destroys the object and its control. An
    // object that is not in the document is left alone.
    Remove(object);
}

void LayoutDocument::Restack(LayoutObject* object, int index) {
    const int from = IndexOf(object);
    if (from < 0)
        return;
    index = std::clamp(index, 0, Count() - 1);
    if (index == from)
        return;
    std::unique_ptr<LayoutObject> taken = std::move(objects_[static_cast<std::size_t>(from)]);
    objects_.erase(objects_.begin() + from);
    objects_.insert(objects_.begin() + index, std::move(taken));
    StaleIndicesFrom(static_cast<std::size_t>(std::min(from, index)));
    if (card_ != nullptr)
        OrderCard();
    modified_ = true;
    NotifyChanged(*object);
}

void LayoutDocument::Clear() {
    // Goes through Remove so that the objectRemoving hook runs and the control leaves the card for
    // each object. Working from the back means no remaining object has to shift.
    while (!objects_.empty())
        Remove(objects_.back().get());
}

// --- geometry ---

gfx::Rect LayoutDocument::PixelBounds(const LayoutObject& object) const {
    // Position and size are scaled separately, so the right edge is the rounded left plus the
    // rounded width, which can differ by a pixel from the scaled right edge.
    const MmGeometry& g = object.geometry_;
    return gfx::Rect::FromSize(MmToPixels(g.left, zoom_), MmToPixels(g.top, zoom_),
                               MmToPixels(g.width, zoom_), MmToPixels(g.height, zoom_));
}

void LayoutDocument::SetGeometry(LayoutObject& object, const MmGeometry& mm) {
    object.geometry_ = mm;
    StoreGeometryItems(object);
    const gfx::Rect r = PixelBounds(object);
    auto* bar = object.ControlAs<Tju2of5>();
    // The barcode control is resized in its loading state. The earlier state is put back rather
    // than cleared, so a caller that had already set it keeps it.
    const bool wasLoading = bar != nullptr && bar->Loading();
    if (bar != nullptr)
        bar->SetLoading(true);
    object.Control().SetBounds(r.Left, r.Top, r.Width(), r.Height());
    if (bar != nullptr)
        bar->SetLoading(wasLoading);
    NotifyChanged(object);
}

void LayoutDocument::SetControlBounds(LayoutObject& object, int left, int top, int width,
                                      int height) {
    object.Control().SetBounds(left, top, width, height);
    SyncGeometry(object);
}

void LayoutDocument::SyncGeometry(LayoutObject& object) {
    const ui::GraphicControl& c = object.Control();
    const MmGeometry& g = object.geometry_;
    auto matches = [&](int pixels, double mm) {
        return pixels == MmToPixels(mm, zoom_) || pixels == MmToZoomedPixels(mm, zoom_);
    };
    MmGeometry next = g;
    bool changed = false;
    auto take = [&](int pixels, double& mm) {
        if (!matches(pixels, mm)) {
            mm = StrictMm(PixelsToMmText(pixels, zoom_));
            changed = true;
        }
    };
    take(c.Left(), next.left);
    take(c.Top(), next.top);
    take(c.Width(), next.width);
    take(c.Height(), next.height);
    if (!changed)
        return;
    // Keep the control where it is: only the millimetres follow it. The control was drawn
    // again when its bounds changed; only the hooks hear of it.
    object.geometry_ = next;
    StoreGeometryItems(object);
    modified_ = true;
    if (hooks_.objectChanged)
        hooks_.objectChanged(object);
}

void LayoutDocument::SyncAllGeometry() {
    for (const auto& o : objects_)
        SyncGeometry(*o);
}

// --- records ---

std::uint64_t LayoutDocument::RecordContext() {
    if (DecimalSeparator() != contextDecimal_ || ThousandSeparator() != contextThousand_) {
        contextDecimal_ = DecimalSeparator();
        contextThousand_ = ThousandSeparator();
        ++recordContext_;
    }
    return recordContext_;
}

LayoutDocument::KeptTexts LayoutDocument::KeptRecord(LayoutObject& object) {
    SyncGeometry(object);
    const std::uint64_t context = RecordContext();
    auto& written = object.written_;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!WrittenFromThis(written[i], object, context))
            continue;
        if (i != 0)
            std::swap(written[0], written[i]);
        if (CheckingKeptRecords())
            CheckKeptRecord(*written[0].record, WriteObjectRecord(*this, object));
        return {written[0].record, written[0].stored};
    }
    written[1] = std::move(written[0]);
    WrittenRecord& w = written[0];
    w.context = context;
    w.controlStamp = object.Control().StateStamp();
    w.kind = object.Kind();
    w.geometry = object.Geometry();
    w.bars = object.Bars();
    w.stored = std::make_shared<const AnsiString>(object.StoredText());
    w.record = std::make_shared<const AnsiString>(WriteObjectRecord(*this, object));
    return {w.record, w.stored};
}

void LayoutDocument::SetObjectRecord(LayoutObject& object, const AnsiString& record) {
    // A refused record ends in the exception, before the modified mark is set. The message quotes
    // at most the first 40 characters of the record.
    if (!ApplyLayoutRecord(*this, object, record))
        throw std::invalid_argument("the record does not fit the object: " + record.substr(0, 40));
    modified_ = true;
}

void LayoutDocument::Rerender(LayoutObject& object) {
    if (object.Kind() == ObjectKind::BarcodeImage) {
        RenderBarcode(object);
    } else if (object.Kind() == ObjectKind::FixedImage) {
        const AnsiString ext = AsciiLower(FileExtNoDot(object.StoredValue("fln")));
        // Metafiles are rendered again from their source; a fixed picture of another type is
        // merely repainted by NotifyChanged.
        if (ext == "wmf" || ext == "emf")
            RenderMetafileImage(*this, object);
    }
    NotifyChanged(object);
}

void LayoutDocument::NotifyChanged(LayoutObject& object) {
    object.Control().Invalidate();
    if (hooks_.objectChanged)
        hooks_.objectChanged(object);
}

// --- zoom ---

int LayoutDocument::CardWidthPixels() const {
    return MmToZoomedPixels(CardMm(header_.CardWidthMm), zoom_);
}

int LayoutDocument::CardHeightPixels() const {
    return MmToZoomedPixels(CardMm(header_.CardHeightMm), zoom_);
}

void LayoutDocument::SetCardSizeMm(const AnsiString& width, const AnsiString& height) {
    // The texts are kept as given. Limits apply only when they are turned into pixels, so the
    // header still holds what was set.
    header_.CardWidthMm = width;
    header_.CardHeightMm = height;
    if (card_ != nullptr)
        card_->resize(CardWidthPixels(), CardHeightPixels());
}

void LayoutDocument::SetZoom(int percent) {
    if (percent == zoomPercent_ || percent <= 0)
        return;
    SyncAllGeometry();
    const double z = percent / 100.0;
    const double before = zoom_;
    zoom_ = z;
    zoomPercent_ = percent;
    ++recordContext_;
    if (card_ != nullptr)
        card_->resize(CardWidthPixels(), CardHeightPixels());
    for (const auto& o : objects_) {
        LayoutObject& object = *o;
        const MmGeometry& g = object.geometry_;
        if (auto* label = object.ControlAs<TjuRotateLabel>()) {
            gfx::Font font = label->Font();
            font.SetHeight(TextFontHeight(StrToFloatAnySep(object.StoredValue("fsp")), z));
            label->SetLoading(true);
            label->SetFont(font);
            label->SetLoading(false);
        }
        // A data field's font height is the only record of its size: it scales with the zoom,
        // from its unzoomed height while that still gives the height shown, so zooming out and
        // back does not round it away.
        if (auto* box = object.ControlAs<DataFieldBox>()) {
            gfx::Font font = box->Font();
            object.fieldFontAt100_ = object.FieldFontAt100(font.Height(), before);
            font.SetHeight(RoundToInt(object.fieldFontAt100_ * z));
            box->SetFont(font);
        }
        if (auto* bar = object.ControlAs<Tju2of5>()) {
            bar->SetLoading(true);
            bar->SetThickBar(MmToPixels(object.bars_.thickMm, z));
            bar->SetThinBar(MmToPixels(object.bars_.thinMm, z));
            bar->SetLoading(false);
        }
        if (object.Kind() == ObjectKind::Shape) {
            auto* shape = object.ControlAs<TExShape>();
            gfx::Pen pen = shape->Pen();
            pen.SetWidth(HasItem(object.StoredText(), "psz")
                             ? MmToZoomedPixels(StrToFloatAnySep(object.StoredValue("psz")), z)
                             : 1);
            shape->SetPen(pen);
        }
        auto* bar = object.ControlAs<Tju2of5>();
        if (bar != nullptr)
            bar->SetLoading(true);
        object.Control().SetBounds(MmToZoomedPixels(g.left, z), MmToZoomedPixels(g.top, z),
                                   MmToZoomedPixels(g.width, z), MmToZoomedPixels(g.height, z));
        if (bar != nullptr)
            bar->SetLoading(false);
        if (object.Kind() == ObjectKind::BarcodeImage) {
            RenderBarcode(object);
        } else if (object.Kind() == ObjectKind::FixedImage) {
            const AnsiString ext = AsciiLower(FileExtNoDot(object.StoredValue("fln")));
            if (ext == "wmf" || ext == "emf")
                RenderMetafileImage(*this, object);
        }
        object.Control().Invalidate();
    }
    if (hooks_.zoomChanged)
        hooks_.zoomChanged();
}

// --- layout values ---

void LayoutDocument::SetBackground(const AnsiString& name) {
    if (name == "etik" || name == "list") {
        background_.drawing = name;
        return;
    }
    if (name.empty()) {
        background_.picture = gfx::Bitmap();
        background_.drawing.clear();
        background_.path.clear();
        header_.FBackgroundName.clear();
        return;
    }
    if (SameTextAscii(name, header_.FBackgroundName))
        return;
    AnsiString plain = name.starts_with("bgb_") ? name.substr(4) : name;
    if (background_.path.empty()) {
        AnsiString folder =
            currentFile_.empty()
                ? appDir_
                : IncludeTrailingBackslash(sys::FromNativePath(currentFile_.parent_path()));
        background_.path = sys::NativePath(folder + plain);
    }
    if (store_->LoadFromImageStore("bgb_" + plain)) {
        ui::ImageControl scratch;
        if (LoadImageBytes(scratch, store_->ImageStream(), plain)) {
            // A metafile background is drawn at its own size, as a metafile file is.
            gfx::Bitmap picture =
                scratch.IsVector() ? VectorAsBitmap(*scratch.Vector()) : scratch.Bitmap();
            if (!picture.Empty()) {
                background_.picture = std::move(picture);
                header_.FBackgroundName = plain;
                return;
            }
        }
    }
    gfx::Bitmap bitmap;
    std::error_code ec;
    if (std::filesystem::is_regular_file(background_.path, ec) &&
        LoadPictureToBitmap(background_.path, bitmap)) {
        background_.picture = std::move(bitmap);
        header_.FBackgroundName = plain;
        return;
    }
    background_.picture = gfx::Bitmap();
    header_.FBackgroundName.clear();
}

void LayoutDocument::ShowMessage(const AnsiString& text) const {
    if (hooks_.message)
        hooks_.message(text);
    else
        MsgBoxIcon(text, ui::MB_ICONERROR);
}

// --- card ---

void LayoutDocument::PlaceOnCard(LayoutObject& object, int index) {
    (void)index;
    // owned_ is filled only while the object holds its control itself, so an object already on the
    // card is skipped. control_ keeps pointing to the control in both states.
    if (object.owned_)
        card_->Add(std::move(object.owned_));
}

void LayoutDocument::TakeFromCard(LayoutObject& object) {
    if (!object.owned_ && card_ != nullptr)
        object.owned_ = card_->Remove(object.control_);
}

void LayoutDocument::OrderCard() {
    std::vector<ui::GraphicControl*> order;
    order.reserve(objects_.size());
    for (const auto& o : objects_)
        order.push_back(o->control_);
    card_->Reorder(order);
}

LayoutDocument::OrderBatch::~OrderBatch() {
    if (--doc_.orderBatch_ == 0 && doc_.orderPending_) {
        doc_.orderPending_ = false;
        if (doc_.card_ != nullptr)
            doc_.OrderCard();
    }
}

void LayoutDocument::AttachCard(ui::GraphicContainer* card) {
    if (card == card_)
        return;
    if (card_ != nullptr) {
        // Every control back to its object in one pass over the card.
        std::unordered_map<const ui::GraphicControl*, LayoutObject*> onCard;
        onCard.reserve(objects_.size());
        for (const auto& o : objects_)
            if (!o->owned_)
                onCard.emplace(o->control_, o.get());
        for (auto& c :
             card_->RemoveIf([&](const ui::GraphicControl& c) { return onCard.count(&c) != 0; }))
            onCard.at(c.get())->owned_ = std::move(c);
        QObject::disconnect(cardGone_);
    }
    card_ = card;
    if (card_ != nullptr) {
        cardGone_ = QObject::connect(card_, &QObject::destroyed, [this] { card_ = nullptr; });
        for (const auto& o : objects_)
            PlaceOnCard(*o, -1);
        card_->resize(CardWidthPixels(), CardHeightPixels());
    }
}

// --- kept records ---

bool LayoutDocument::KeepObjectRecords() {
    try {
        // Collected in a local list, so a record that cannot be written leaves the previously kept
        // set as it was.
        std::vector<std::pair<LayoutObject::Id, AnsiString>> kept;
        for (const auto& o : objects_)
            kept.emplace_back(o->ObjectId(), ObjectRecord(*o));
        keptRecords_ = std::move(kept);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool LayoutDocument::ReapplyObjectRecords() {
    if (keptRecords_.empty())
        return true;
    bool ok = true;
    try {
        for (const auto& [id, record] : keptRecords_) {
            // Looked up by id because objects may have been removed or restacked since the records
            // were kept; those that are gone are skipped.
            LayoutObject* object = FindById(id);
            if (object == nullptr || record.empty())
                continue;
            ApplyLayoutRecord(*this, *object, record);
        }
    } catch (const std::exception&) {
        // An exception ends the loop: objects already handled keep their applied record and the
        // later ones are not reached. The kept list is emptied either way, so it cannot be applied
        // twice.
        ok = false;
    }
    keptRecords_.clear();
    return ok;
}

} // namespace lm::editor
