// Layout and drawing of a message box: a dark panel with a title bar, the
// text in tab-aligned columns, and OK (the default) or OK and Cancel.
#include <algorithm>
#include <cstring>

#include "platform/data_arrival.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_layout.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_ttf_library.h"
#include "platform/win_api.h"

namespace {

// One cached font: bold is fixed for each slot, while font and size change whenever OpenFont is
// asked for another size.
struct Fonts {
    TTF_Font* font = nullptr;
    int size = 0;
    bool bold = false;
};

Fonts textFont;
Fonts titleFont{nullptr, 0, true};
Fonts iconFont{nullptr, 0, true};
// Set once Init has succeeded and cleared by CloseMessageBoxFonts after Quit, so that the next
// OpenFont starts the library again.
bool ttfUp = false;

// Each slot holds one font, so asking for another size closes the old one, and a pointer got
// earlier from that slot must not be used after that. The result is null when the library or the
// font is missing; the callers then estimate sizes and draw no text. A failed open leaves the slot
// empty, so the next call tries again.
TTF_Font* OpenFont(Fonts& fonts, int pointSize) {
    if (fonts.font && fonts.size == pointSize) return fonts.font;
    if (fonts.font) Ttf()->CloseFont(fonts.font);
    fonts.font = nullptr;
    fonts.size = pointSize;
    const TtfLibrary* ttf = Ttf();
    if (!ttf || (!ttfUp && ttf->Init() != 0)) return nullptr;
    ttfUp = true;
#ifdef QUILLORY_UI_FONT
    // In a browser the font may still be on its way when the first box opens.
    const char* path = QUILLORY_UI_FONT;
    // Only the part after the last slash is passed on: "fonts/a.ttf" waits for "a.ttf", and a path
    // without a slash is used whole.
    WaitForDataFile(std::strrchr(path, '/') ? std::strrchr(path, '/') + 1 : path);
    fonts.font = ttf->OpenFont(path, pointSize);
#endif
    if (fonts.font && fonts.bold) ttf->SetFontStyle(fonts.font, TTF_STYLE_BOLD);
    return fonts.font;
}

const SDL_Color PanelColour{30, 33, 41, 255};
const SDL_Color BorderColour{96, 108, 132, 255};
const SDL_Color TitleColour{46, 78, 130, 255};
const SDL_Color TextColour{226, 229, 236, 255};
const SDL_Color WhiteColour{255, 255, 255, 255};
const SDL_Color AccentColour{58, 118, 206, 255};
const SDL_Color ButtonColour{56, 61, 74, 255};
const SDL_Color WarningColour{226, 164, 48, 255};

// Adds delta to red, green and blue and leaves alpha alone. The sum is an int and is clamped
// before it narrows, so blue 206 with +70 gives 255 instead of wrapping round to 20.
SDL_Color Shade(SDL_Color colour, int delta) {
    auto channel = [delta](Uint8 value) {
        return static_cast<Uint8>(std::clamp(value + delta, 0, 255));
    };
    return SDL_Color{channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

// The colour's alpha counts only while the renderer's draw blend mode is BLEND; DrawBox switches
// that on and off.
void Fill(const SDL_Rect& rect, SDL_Color colour) {
    SDL_SetRenderDrawColor(GameRenderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(GameRenderer, &rect);
}

// The rings go inwards, each two pixels narrower and lower than the last, so the frame never
// leaves the rect.
void Frame(const SDL_Rect& rect, SDL_Color colour, int thickness) {
    SDL_SetRenderDrawColor(GameRenderer, colour.r, colour.g, colour.b, colour.a);
    for (int i = 0; i < thickness; ++i) {
        SDL_Rect ring{rect.x + i, rect.y + i, rect.w - 2 * i, rect.h - 2 * i};
        SDL_RenderDrawRect(GameRenderer, &ring);
    }
}

// The estimate takes half the font size per byte, not per character: "OK" at size 14 gives 14, and
// a UTF-8 umlaut counts twice.
int TextWidth(TTF_Font* font, const std::string& text, int fontSize) {
    int width = 0, height = 0;
    if (text.empty()) return 0;
    if (font && Ttf()->SizeUTF8(font, text.c_str(), &width, &height) == 0) return width;
    return static_cast<int>(text.size()) * fontSize / 2;  // no font: a guess, nothing drawn
}

int LineSkip(TTF_Font* font, int fontSize) {
    return font ? Ttf()->FontLineSkip(font) : fontSize * 6 / 5;
}

// x and y are the top left corner. The texture lives for this one call. SDL_RenderCopy goes by the
// texture's own blend mode, so the glyph edges still blend after DrawBox has turned blending off
// for its fills.
void DrawText(TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour) {
    if (!font || text.empty()) return;
    SDL_Surface* rendered = Ttf()->RenderUTF8_Blended(font, text.c_str(), colour);
    if (!rendered) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(GameRenderer, rendered);
    if (texture) {
        SDL_Rect target{x, y, rendered->w, rendered->h};
        SDL_RenderCopy(GameRenderer, texture, nullptr, &target);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(rendered);
}

// Text larger than the rect gets a negative half difference and sticks out evenly on both sides;
// nothing is clipped here.
void DrawCentredText(TTF_Font* font, const std::string& text, const SDL_Rect& rect,
                     SDL_Color colour, int fontSize) {
    int width = TextWidth(font, text, fontSize);
    int height = font ? Ttf()->FontHeight(font) : fontSize;
    DrawText(font, text, rect.x + (rect.w - width) / 2, rect.y + (rect.h - height) / 2, colour);
}

// Draws one horizontal line per row, with dx the largest whole number for which dx² + dy² stays
// within radius². With radius 5, the row dy = 3 gets dx = 4, as 16 + 9 = 25. The box is taken to
// be square: only its width is read.
void FillCircle(const SDL_Rect& box, SDL_Color colour) {
    SDL_SetRenderDrawColor(GameRenderer, colour.r, colour.g, colour.b, colour.a);
    int radius = box.w / 2;
    int cx = box.x + radius, cy = box.y + radius;
    for (int dy = -radius; dy <= radius; ++dy) {
        int dx = 0;
        while ((dx + 1) * (dx + 1) + dy * dy <= radius * radius) ++dx;
        SDL_RenderDrawLine(GameRenderer, cx - dx, cy + dy, cx + dx, cy + dy);
    }
}

const char* CancelLabel() {
    // The low ten bits are the primary language, so each regional variant of German matches:
    // 0x0407 and 0x0C07 both give 0x07.
    return (GetUserDefaultLangID() & 0x3FF) == LANG_GERMAN ? "Abbrechen" : "Cancel";
}

void DrawButton(const SDL_Rect& rect, const char* label, bool isDefault, bool hover, bool pressed,
                int fontSize) {
    SDL_Color fill = isDefault ? AccentColour : ButtonColour;
    // The two shades add up: a button both hovered and pressed ends 8 darker than at rest (+22,
    // then -30), still distinct from hovering alone.
    if (hover) fill = Shade(fill, 22);
    if (pressed) fill = Shade(fill, -30);
    Fill(rect, fill);
    int ring = std::max(1, fontSize / 12);
    Frame(rect, isDefault ? Shade(AccentColour, 70) : BorderColour, ring);
    DrawCentredText(BoxTextFont(fontSize), label, rect, WhiteColour, fontSize);
}

}  // namespace

TTF_Font* BoxTextFont(int pointSize) { return OpenFont(textFont, pointSize); }
TTF_Font* BoxTitleFont(int pointSize) { return OpenFont(titleFont, pointSize); }

// The fonts must be closed before Quit ends the library that owns them. The emptied slots let a
// later box open them afresh.
void CloseMessageBoxFonts() {
    for (Fonts* fonts : {&textFont, &titleFont, &iconFont}) {
        if (fonts->font) Ttf()->CloseFont(fonts->font);
        fonts->font = nullptr;
        fonts->size = 0;
    }
    if (ttfUp) Ttf()->Quit();
    ttfUp = false;
}

// Lays the box out for one font size; every distance follows the font.
static BoxLayout LayoutForSize(const BoxContent& content, SDL_Rect area, int size) {
    TTF_Font* font = BoxTextFont(size);
    BoxLayout layout{};
    int pad = size, gap = size * 2;
    // No glyph means size 0, which also drops the space beside the text; at size 14 an icon is 35
    // pixels wide.
    int iconSize = content.iconGlyph ? size * 5 / 2 : 0;
    int iconSpace = iconSize ? iconSize + pad : 0;
    // Lines without tabs wrap at spaces to a comfortable width.
    int wrapWidth = std::max(size * 10, area.w * 9 / 10 - 2 * pad - iconSpace);
    auto measure = [font, size](const std::string& text) { return TextWidth(font, text, size); };
    for (const auto& line : content.lines) {
        // Only a line of a single cell is wrapped. A line with tabs stays whole to keep its
        // columns, so it can make the panel wider than the area, which LayoutBox answers with a
        // smaller font.
        if (line.size() != 1 || measure(line[0]) <= wrapWidth) {
            layout.lines.push_back(line);
            continue;
        }
        for (auto& part : WrapWords(line[0], wrapWidth, measure)) layout.lines.push_back({part});
    }
    // One row of cell widths per line of layout.lines, measured after wrapping so that the two
    // stay in step.
    std::vector<std::vector<int>> widths;
    for (const auto& line : layout.lines) {
        widths.emplace_back();
        for (const auto& cell : line) widths.back().push_back(measure(cell));
    }
    layout.columnStarts = TabColumnStarts(widths, gap);
    int textWidth = 0;
    for (const auto& line : widths) {
        // The last cell's start plus its width is the line's right edge. This needs at least one
        // cell in every line.
        textWidth = std::max(textWidth, layout.columnStarts[line.size() - 1] + line.back());
    }
    layout.lineSkip = LineSkip(font, size);
    int textHeight = static_cast<int>(layout.lines.size()) * layout.lineSkip;
    int buttonWidth = size * 7, buttonHeight = size * 2, buttonGap = size * 3 / 4;
    int buttonsWidth = content.hasCancel ? 2 * buttonWidth + buttonGap : buttonWidth;
    TTF_Font* title = BoxTitleFont(size);
    int titleHeight = LineSkip(title, size) + size;
    int titleWidth = TextWidth(title, content.caption, size);
    int innerWidth = std::max({iconSpace + textWidth, buttonsWidth, titleWidth, size * 18});
    int bodyHeight = std::max(textHeight, iconSize);
    int width = innerWidth + 2 * pad;
    // Without a font, one line and no icon at size 14 make 30 + 14 + 16 + 21 + 28 + 14 = 123
    // pixels.
    int height = titleHeight + pad + bodyHeight + pad * 3 / 2 + buttonHeight + pad;
    SDL_Rect& panel = layout.panel;
    panel = SDL_Rect{area.x + (area.w - width) / 2, area.y + (area.h - height) / 2, width, height};
    layout.titleBar = SDL_Rect{panel.x, panel.y, panel.w, titleHeight};
    int bodyTop = panel.y + titleHeight + pad;
    if (iconSize) layout.icon = SDL_Rect{panel.x + pad, bodyTop, iconSize, iconSize};
    // Text lower than the icon is centred beside it: 16 pixels next to 35 start 9 further down.
    // Taller text starts level with the icon.
    layout.text =
        SDL_Rect{panel.x + pad + iconSpace, bodyTop + std::max(0, (iconSize - textHeight) / 2),
                 textWidth, textHeight};
    int buttonsTop = panel.y + panel.h - pad - buttonHeight;
    int buttonsLeft = panel.x + (panel.w - buttonsWidth) / 2;
    layout.okButton = SDL_Rect{buttonsLeft, buttonsTop, buttonWidth, buttonHeight};
    // Without Cancel the rect keeps the zeros from layout{}; SqueezeIntoArea reads a zero width as
    // "no second button".
    if (content.hasCancel) {
        layout.cancelButton =
            SDL_Rect{buttonsLeft + buttonWidth + buttonGap, buttonsTop, buttonWidth, buttonHeight};
    }
    return layout;
}

// Too much text even in the smallest font: the panel takes the whole area,
// the buttons stay on it and the text is cut off.
static void SqueezeIntoArea(BoxLayout& layout, SDL_Rect area, int size) {
    SDL_Rect& panel = layout.panel;
    // A centred panel that is too large begins before the area, so the shift is positive: 400
    // pixels in an area of 320 move by 40. An axis that fits is left alone.
    int moveX = 0, moveY = 0;
    if (panel.w > area.w) {
        moveX = area.x - panel.x;
        panel.x = area.x;
        panel.w = area.w;
    }
    if (panel.h > area.h) {
        moveY = area.y - panel.y;
        panel.y = area.y;
        panel.h = area.h;
    }
    layout.titleBar = SDL_Rect{panel.x, panel.y, panel.w, layout.titleBar.h};
    layout.icon.x += moveX;
    layout.icon.y += moveY;
    layout.text.x += moveX;
    layout.text.y += moveY;
    int buttonsTop = panel.y + panel.h - size - layout.okButton.h;
    int buttonsWidth = layout.cancelButton.w
                           ? layout.cancelButton.x + layout.cancelButton.w - layout.okButton.x
                           : layout.okButton.w;
    int buttonsLeft = panel.x + (panel.w - buttonsWidth) / 2;
    // Taken before okButton.x is overwritten, as it keeps the gap between the two buttons.
    int cancelOffset = layout.cancelButton.x - layout.okButton.x;
    layout.okButton.x = buttonsLeft;
    layout.okButton.y = buttonsTop;
    if (layout.cancelButton.w) {
        layout.cancelButton.x = buttonsLeft + cancelOffset;
        layout.cancelButton.y = buttonsTop;
    }
}

// With scale 1 the sizes tried are 14, 13 and so on down to 8. Larger scales take larger steps and
// may end below 8: scale 3 goes from 42 to 9 and then 6. The size returned in fontSize must go to
// DrawBox with the layout, whose distances were derived from it.
BoxLayout LayoutBox(const BoxContent& content, SDL_Rect area, int scale, int* fontSize) {
    // Shrink the font until the box fits the picture.
    for (int size = 14 * scale;; size -= std::max(1, scale)) {
        BoxLayout layout = LayoutForSize(content, area, size);
        bool fits = layout.panel.w <= area.w && layout.panel.h <= area.h;
        if (fits || size <= 8) {
            if (!fits) SqueezeIntoArea(layout, area, size);
            *fontSize = size;
            return layout;
        }
    }
}

// Draws over what the renderer already holds and leaves presenting to the caller. The veil darkens
// that content, so a repeated call needs the picture drawn anew first, or it gets darker each
// time.
void DrawBox(const BoxContent& content, const BoxLayout& layout, int fontSize, BoxButton hover,
             BoxButton pressed) {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(GameRenderer, &outputWidth, &outputHeight);
    SDL_SetRenderDrawBlendMode(GameRenderer, SDL_BLENDMODE_BLEND);
    Fill(SDL_Rect{0, 0, outputWidth, outputHeight}, SDL_Color{0, 0, 0, 110});
    const SDL_Rect& panel = layout.panel;
    int shadow = std::max(2, fontSize / 3);
    // Still blended, and drawn before the panel, which then covers all but a strip at the right
    // and bottom.
    Fill(SDL_Rect{panel.x + shadow, panel.y + shadow, panel.w, panel.h}, SDL_Color{0, 0, 0, 120});
    SDL_SetRenderDrawBlendMode(GameRenderer, SDL_BLENDMODE_NONE);
    Fill(panel, PanelColour);
    Fill(layout.titleBar, TitleColour);
    // Cuts a caption that is too long at the panel's edge.
    SDL_RenderSetClipRect(GameRenderer, &panel);
    int pad = fontSize;
    TTF_Font* title = BoxTitleFont(fontSize);
    SDL_Rect captionArea{layout.titleBar.x + pad, layout.titleBar.y, layout.titleBar.w - 2 * pad,
                         layout.titleBar.h};
    int captionHeight = title ? Ttf()->FontHeight(title) : fontSize;
    DrawText(title, content.caption, captionArea.x,
             captionArea.y + (captionArea.h - captionHeight) / 2, WhiteColour);
    if (content.iconGlyph) {
        bool question = content.iconGlyph == '?';
        FillCircle(layout.icon, question ? AccentColour : WarningColour);
        int glyphSize = layout.icon.h * 2 / 3;
        // The glyph has a slot of its own: its size differs from the text's, and sharing one would
        // reopen fonts at every draw.
        DrawCentredText(OpenFont(iconFont, glyphSize), std::string(1, content.iconGlyph),
                        layout.icon, question ? WhiteColour : PanelColour, glyphSize);
    }
    TTF_Font* font = BoxTextFont(fontSize);
    int textTop = layout.titleBar.y + layout.titleBar.h;
    // Ends half a pad above the buttons, so text that was too much for a squeezed panel is cut off
    // before it reaches them.
    SDL_Rect textClip{panel.x, textTop, panel.w, layout.okButton.y - pad / 2 - textTop};
    SDL_RenderSetClipRect(GameRenderer, &textClip);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        int y = layout.text.y + static_cast<int>(i) * layout.lineSkip;
        for (std::size_t c = 0; c < layout.lines[i].size(); ++c) {
            DrawText(font, layout.lines[i][c], layout.text.x + layout.columnStarts[c], y,
                     TextColour);
        }
    }
    SDL_RenderSetClipRect(GameRenderer, &panel);
    DrawButton(layout.okButton, "OK", true, hover == BoxButton::Ok, pressed == BoxButton::Ok,
               fontSize);
    if (content.hasCancel) {
        DrawButton(layout.cancelButton, CancelLabel(), false, hover == BoxButton::Cancel,
                   pressed == BoxButton::Cancel, fontSize);
    }
    // The clip stays set on the renderer, which also draws the game's picture, so it has to be
    // lifted. The frame comes last, over the edges of the title bar and panel.
    SDL_RenderSetClipRect(GameRenderer, nullptr);
    Frame(panel, BorderColour, std::max(1, fontSize / 14));
}
