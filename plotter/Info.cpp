#include "Info.h"

#include "browser.h"
#include "release_date.h"

#include "tkhelp/command_helper.h"
#include "tkhelp/links.h"
#include "tkhelp/traced.h"

namespace tavrelo {

namespace {

using quobel::tkhelp::evalTraced;

constexpr std::string_view title = "帮助";
constexpr std::string_view version = "1.2.0";
constexpr int width = 800;
constexpr int height = 420;
constexpr double outerPad = 10;
constexpr double innerPad = 0;
constexpr double textLines = 15;
constexpr const char* okCaption = "确定";

// Every widget of the window is packed alike: centred at the top, neither filling nor growing.
void packCentred(tk::Widget& widget) {
    widget.pack(outerPad, outerPad, innerPad, innerPad, "top", "none", "center", false);
}

// A link line: the address with its line break, tagged as a link. The command is one literal,
// traced, with only the text widget's path as argument; the address must hold no "%".
void insertLink(const tk::Text& text, std::string_view address, std::string_view tag) {
    evalTraced("%s insert end \"" + std::string(address) + "\\n\" {" + std::string(tag) +
                   " mylink}",
               text.path());
}

void insertContent(tk::Text& text) {
    text.insertAtEnd("     \n Tavrelo. " + std::string(version) + "\n\n• 使用帮助:  ");
    insertLink(text, helpPageAddress, "TavreloHelp");
    text.insertAtEnd("     \n\n"
                     "• 作者:      Quobel Developer\n"
                     "• EMail:     me@quobel.example.org   dev@quobel.example.org\n"
                     "• Quobel Notes:  ");
    insertLink(text, homePageAddress, "homePage");
    text.insertAtEnd("• 下载地址:  ");
    insertLink(text, downloadPageAddress, "downloadPage");
    text.insertAtEnd("\n版权所有 © 2014-2014 Quobel Developer\n发布日期 " +
                     releaseDateFromStamp(releaseStamp) + "\n   ");
}

} // namespace

void InfoContext::openHelpPage(CallbackArgs) {
    startBrowser(browserPath, std::string(helpPageAddress));
}

void InfoContext::openHomePage(CallbackArgs) {
    startBrowser(browserPath, std::string(homePageAddress));
}

void InfoContext::openDownloadPage(CallbackArgs) {
    startBrowser(browserPath, std::string(downloadPageAddress));
}

void InfoContext::closeInfoWindow(CallbackArgs) {
    window->destroy();
}

infoWindow::infoWindow() : tk::Window(tk::RootWindow::shared(), title, true) {}

void infoWindow::afterCreate() {
    auto self = std::static_pointer_cast<infoWindow>(shared_from_this());
    auto context = std::make_shared<InfoContext>(InfoContext{self, std::string()});

    setMaxSize(width, height);
    setMinSize(width, height);

    auto frame = tk::make<tk::Frame>(self, 0, "flat");
    packCentred(*frame);

    auto text = tk::make<tk::Text>(frame);
    text->setHeight(textLines);
    packCentred(*text);
    // The family names no installed font, so Tk falls back to its default family. At 12 points
    // the 15 lines of text leave room for the OK button below them in the fixed-size window.
    evalTraced(
        "%s configure -background gray90 -foreground black -font {某个字体 12} -cursor arrow",
        text->path());
    insertContent(*text);

    for (const char* tag : {"TavreloHelp", "homePage", "downloadPage"}) {
        quobel::tkhelp::addLinkTag(text, tag);
    }

    context->browserPath = findDefaultBrowser();

    // The commands are this text widget's own, so each window's links open with its own browser.
    using quobel::tkhelp::bindTagTraced;
    bindTagTraced(*text, "TavreloHelp", "<ButtonPress>",
                  [context](CallbackArgs args) { context->openHelpPage(std::move(args)); });
    bindTagTraced(*text, "homePage", "<ButtonPress>",
                  [context](CallbackArgs args) { context->openHomePage(std::move(args)); });
    bindTagTraced(*text, "downloadPage", "<ButtonPress>",
                  [context](CallbackArgs args) { context->openDownloadPage(std::move(args)); });

    text->setReadOnly();

    auto okButton = tk::make<tk::Button>(frame, okCaption);
    packCentred(*okButton);
    okButton->setCommand(
        [context](CallbackArgs args) { context->closeInfoWindow(std::move(args)); });
}

std::shared_ptr<infoWindow> openInfoWindow() {
    return tk::make<infoWindow>();
}

void onHelp(CallbackArgs) {
    openInfoWindow();
}

} // namespace tavrelo
