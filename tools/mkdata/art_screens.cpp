// The title, the menus, the start picture, pause, game over and the table of the best games.
#include <string>

#include "art_common.h"
#include "art_pictures.h"
#include "picture_texts.h"
#include "records/table_layout.h"
#include "screens/game_over_layout.h"

namespace {

constexpr int Width = 640, Height = 480;

TextStyle Body(int size, Rgb colour = Paper, Align align = Align::Left) {
    TextStyle style;
    style.size = size;
    style.colour = colour;
    style.align = align;
    return style;
}

// Starts from Body and adds bold type and a dim gold glow; a caller may still override single
// fields, as PaintStart does for its prompt.
TextStyle Heading(int size, Align align = Align::Centre) {
    TextStyle style = Body(size, Gold, align);
    style.font = FontStyle::Bold;
    style.glow = 0.7f;
    style.glowColour = Scale(Gold, 0.6f);
    return style;
}

// The title's backdrop, blurred and dimmed, behind the menus; painted once.
const Image& MenuBackdrop() {
    // A width of 0 marks the picture as not painted yet. Callers get a const reference and start
    // from an Image of their own, so their drawing does not end up in the shared backdrop.
    static Image image;
    if (image.width) return image;
    image = MakeImage(Width, Height);
    PaintBackdrop(image);
    Image scene = MakeImage(Width, Height);
    PaintGameScene(scene, 40, 40, Width - 40, Height - 40);
    // Blurred before it is mixed in at 0.28, so the scene stays a faint pattern that does not
    // compete with the text above it.
    BlurImage(scene, 6);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Mix(image.pixels[i], scene.pixels[i], 0.28f);
    Vignette(image, 0.6f);
    return image;
}

}  // namespace

Image PaintTitle() {
    Image image = MakeImage(Width, Height);
    PaintBackdrop(image);
    // The panel is the scene's frame: it has to be painted first, and the scene then fills it up
    // to 10 pixels from each edge.
    PaintPanel(image, 56, 168, Width - 56, 446, false);
    PaintGameScene(image, 66, 178, Width - 66, 436);
    TextStyle presents = Body(15, Hex(0xb8b0e8), Align::Centre);
    DrawText(image, "O S T R E V A N E", Width / 2, 34, presents);
    PaintWordmark(image, Width / 2, 136, 104);
    DrawText(image, "Return / Space", Width / 2, 470, Body(13, Hex(0x9890c8), Align::Centre));
    return image;
}

// Lights the item whose index equals highlighted; a value outside 0 to 2 gives a menu with no item
// lit.
Image PaintMenu(int highlighted, bool english) {
    Image image = MenuBackdrop();
    PaintWordmark(image, Width / 2, 118, 80);
    for (int i = 0; i < 3; ++i) {
        // Buttons are 54 high with gaps of 20: their tops lie at 190, 264 and 338.
        const int top = 190 + i * 74;
        const bool lit = i == highlighted;
        PaintPanel(image, 170, top, Width - 170, top + 54, lit);
        TextStyle style = Body(28, lit ? Hex(0x06123a) : Hex(0xb4acdc), Align::Centre);
        style.font = FontStyle::Bold;
        // The lit item has dark letters on a lit panel and goes without the shadow that the pale
        // letters get.
        style.shadow = lit ? 0.0f : 0.6f;
        DrawText(image, MenuItems[i].In(english), Width / 2, top + 37, style);
        if (lit) {
            TextStyle arrow = Body(26, Gold, Align::Centre);
            arrow.glow = 0.9f;
            arrow.glowColour = Gold;
            // The arrows stand 24 pixels outside the panel's edges, at 146 and 494, pointing
            // inwards from both sides.
            DrawText(image, "\u25B6", 146, top + 37, arrow);
            DrawText(image, "\u25C0", Width - 146, top + 37, arrow);
        }
    }
    DrawText(image, MenuHint.In(english), Width / 2, 452, Body(15, Hex(0xa8a0d8), Align::Centre));
    return image;
}

Image PaintStart(bool english) {
    Image image = MenuBackdrop();
    PaintWordmark(image, Width / 2, 84, 60);
    DrawText(image, StartHeading.In(english), Width / 2, 142, Heading(34));
    PaintPanel(image, 40, 164, Width - 40, 394, false);
    DrawText(image, StartGoal.In(english), Width / 2, 200, Body(18, Paper, Align::Centre));
    DrawText(image, StartWarning.In(english), Width / 2, 226,
             Body(18, Hex(0xff9ad8), Align::Centre));
    for (int i = 0; i < 6; ++i) {
        // Fills the left column from top to bottom, then the right one: i = 4 gives column 1, row
        // 1, so x = 362 and y = 310.
        const int column = i / 3, row = i % 3;
        const int x = column == 0 ? 70 : 362, y = 272 + row * 38;
        TextStyle key = Body(19, Neon, Align::Left);
        key.font = FontStyle::Bold;
        DrawText(image, StartKeyNames[i], x, y, key);
        // The action starts at a fixed distance from its key, so a key name must fit into 96
        // pixels on the left and 86 on the right.
        DrawText(image, StartKeyActions[i].In(english), x + (column == 0 ? 96 : 86), y, Body(17));
    }
    TextStyle go = Heading(english ? 26 : 24);
    go.colour = Hex(0xffffff);
    go.glowColour = Neon;
    DrawText(image, StartPrompt.In(english), Width / 2, 440, go);
    return image;
}

// Takes no language, unlike the menus: one picture serves both, with the German line above the
// English one.
Image PaintPaused() {
    Image image = MenuBackdrop();
    PaintPanel(image, 150, 150, Width - 150, 330, false);
    PaintHeadline(image, "PAUSE", Width / 2, 244, 72, Hex(0xffffff), Hex(0x58d8ff), Neon);
    DrawText(image, "P \u2013 weiter", Width / 2, 282, Body(20, Paper, Align::Centre));
    DrawText(image, "P \u2013 continue", Width / 2, 310, Body(20, Hex(0xb4acdc), Align::Centre));
    return image;
}

Image PaintGameOver(bool english) {
    Image image = MenuBackdrop();
    // Reddens the backdrop before anything else is drawn, so that the headline, panels and labels
    // keep their own colours.
    for (Rgb& p : image.pixels) p = Mix(p, Hex(0x300818), 0.35f);
    PaintHeadline(image, "GAME OVER", Width / 2, 150, 84, Hex(0xffd0d8), Hex(0xe8203c),
                  Hex(0xff2050));
    DrawText(image, GameOverHeading.In(english), Width / 2, 198, Heading(28));
    // Panel, columns and baseline come from the layout header rather than from numbers here, which
    // keeps the labels in line with the figures written later. Change positions there.
    PaintPanel(image, GameOverPanelLeft, GameOverPanelTop, GameOverPanelRight, GameOverPanelBottom,
               false);
    // The game writes the numbers below the labels, on the panel's dark glass.
    for (int i = 0; i < GameOverColumnCount; ++i) {
        TextStyle label = Body(17, Hex(0x9fd8ff), Align::Centre);
        label.font = FontStyle::Bold;
        DrawText(image, GameOverLabels[i].In(english), GameOverColumns[i], GameOverLabelBaseline,
                 label);
    }
    // Starts at 1 because each divider stands halfway between a column and the one before it:
    // columns at 100 and 300 would get a line at 200. The lines stop 16 pixels short of the
    // panel's top and bottom.
    for (int i = 1; i < GameOverColumnCount; ++i) {
        const int x = (GameOverColumns[i - 1] + GameOverColumns[i]) / 2;
        for (int y = GameOverPanelTop + 16; y < GameOverPanelBottom - 16; ++y)
            image.At(x, y) = Mix(image.At(x, y), Hex(0x4fb8e8), 0.35f);
    }
    PaintPanel(image, 170, 356, Width - 170, 410, false);
    DrawText(image, GameOverKeys.In(english), Width / 2, 390, Body(18, Paper, Align::Centre));
    return image;
}

// Leaves the rows empty on purpose. The panel, column centres and label baseline come from the
// table's layout header, so a change there moves this picture too and it has to be painted again.
Image PaintTable(bool english) {
    Image image = MenuBackdrop();
    PaintWordmark(image, Width / 2, 52, 40);
    DrawText(image, TableHeading.In(english), Width / 2, 92, Heading(28));
    PaintPanel(image, TablePanelLeft, TablePanelTop, TablePanelRight, TablePanelBottom, false);
    // The game writes the rows below the labels, on the panel's dark glass,
    // and the keys that work below the panel.
    for (int i = 0; i < TableColumnCount; ++i) {
        TextStyle label = Body(16, Hex(0x9fd8ff), Align::Centre);
        label.font = FontStyle::Bold;
        DrawText(image, TableLabels[i].In(english), TableColumnCentres[i], TableLabelBaseline,
                 label);
    }
    // A rule one pixel high, 7 below the label baseline and 16 in from the panel's sides. It is
    // written directly into the pixels, so the layout has to stay inside 640 x 480.
    for (int x = TablePanelLeft + 16; x < TablePanelRight - 16; ++x)
        image.At(x, TableLabelBaseline + 7) =
            Mix(image.At(x, TableLabelBaseline + 7), Hex(0x4fb8e8), 0.35f);
    return image;
}
