/*
 * Builds widgets from XML, from single elements or whole documents, and checks the result for both
 * kits. A shared table of sample elements feeds three tests: a round trip through XML, release
 * during loading, and extreme numbers. Other tests request documents by URL, where requests take
 * turns and are expected to be done after `settle`; names in the XML then tie widgets to a host's
 * fields and handlers. The last test builds for an editor, which the kit reaches through a static
 * pointer that has to be set before the build and cleared after it.
 */
#include "BothKits.h"
#include "platform/core/Limits.h"

namespace melvix::test {
namespace {

/// One element of each tag that both kits know, with every attribute that both write.
const char* const ELEMENTS[] = {
    "<VxText name='t' x='1.5' y='2' textValue='it&apos;s &lt;a&gt; &amp; b&#10;c' textID='id' fontSize='14' "
    "fontColor='0xff9900' alignType='5' wrapType='1' filterColor='-1' width='80' height='30' type='1' bold='1' "
    "bgColor='0x0' ltColor='0xffffff' rbColor='0x333333' password='1'/>",
    "<VxWindow name='w' x='1' y='2' width='90' height='70' file='$/a.png' origW='40' origH='40' x1='5' y1='6' x2='30' "
    "y2='31'><VxVBox name='v' x='3' y='4'/><VxHBox name='h' x='5' y='6'/></VxWindow>",
    "<VxMirrorBox name='m' width='90' height='70' x='1' y='2' cutx='5' cuty='6' file='$/a.png'>"
    "<VxFlyBox name='f' x='3' y='4' maxWidth='77'/></VxMirrorBox>",
    "<VxMirrorLoop file='$/a.png' name='l' width='40' height='90' x='1' y='2' workmode='1' cutsize='7'/>",
    "<VxImageBox name='i' width='50' height='51' x='1' y='2' shownum='1' bg='$/a.png' cutx='5' cuty='6'/>",
    "<VxButtonGroup name='g' x='1' y='2' itemNum='1'>"
    "<VxRadioBtn name='r' x='0' y='0' lable='L' labelID='' listener='on' group='x' file='$/a.png'/></VxButtonGroup>",
    "<VxButton name='b' x='1' y='2' lable='OK' labelID='' listener='on' file='$/a.png'/>",
    "<VxBitmap name='p' x='1' y='2' src='$/a.png' zoom='0.5'/>",
    "<VxSelecter file='$/a.png' file_bg='$/a.png' name='s' width='99' height='20' x='1' y='2' cutsize='4' cutx='5' "
    "cuty='6' hoverColor='255' hoverAlpha='0.25' blockH='22' color='4660'/>",
    "<VxTable name='tb' x='1' y='2' path_tr='$/a.png' path_td='$/a.png' cutx_tr='5' cutx_td='6'>"
    "<TR color='0xff9900' border='-1' align='2' text='title' textID='' size='14' width='70'/></VxTable>",
};

// Compares in one direction: what `original` has must be in `written`, while additional attributes
// in `written` pass unnoticed. Child counts must be equal, as the loop below indexes both lists
// with one index. A failed count leaves just this call, so the caller goes on to compare the
// siblings.
void expectHolds(const Xml& written, const Xml& original) {
    EXPECT_EQ(written.name(), original.name());
    for (const QString& key : original.attributeNames()) {
        EXPECT_EQ(written.attribute(key), original.attribute(key)) << key.toStdString();
    }
    ASSERT_EQ(written.children().size(), original.children().size());
    for (size_t index = 0; index < original.children().size(); ++index) {
        expectHolds(written.children()[index], original.children()[index]);
    }
}

TEST_BOTH_KITS(Layout, AWrittenElementReadsBackTheSame) {
    skin("a.png", 40, 40);
    const auto host = make<Sprite>();
    for (const char* text : ELEMENTS) {
        SCOPED_TRACE(text);
        const QString written = Kit::Component::getCompoentByXML(element(text), host.get())->parseToXML();
        expectHolds(element(written), element(text));
        // The comparison above lets additional attributes through, so the text is read and written
        // once more and compared whole. What the kit writes must be a fixed point of its own
        // reading.
        EXPECT_EQ(Kit::Component::getCompoentByXML(element(written), host.get())->parseToXML(), written);
    }
    settle();
}

TEST_BOTH_KITS(Layout, WidgetsMayBeReleasedOrDroppedWhileTheirSkinsLoad) {
    skin("a.png", 40, 40);
    for (const char* text : ELEMENTS) {
        // Nothing here keeps the result, so the widget is dropped at the end of the statement,
        // with its skin possibly still loading.
        Kit::Component::getCompoentByXML(element(text), nullptr);
        // The other case: the widget is released but stays on the stage, so a skin that arrives
        // late still finds it in the display list.
        stage->addChild(Kit::Component::getCompoentByXML(element(text), stage.get()))->unsetup();
    }
    // Taken before the loads finish. The picture must be the same afterwards, which shows that no
    // late skin was painted into a released widget.
    const QImage before = snapshot();
    settle();
    EXPECT_TRUE(picturesMatch(snapshot(), before, 1e-6));
}

TEST_BOTH_KITS(Layout, SurvivesImpossibleNumbers) {
    skin("a.png", 40, 40);
    // Matches quoted values made of digits and points, such as `='1.5'`, in nested elements too.
    // Values with a sign, a `0x` prefix or a path are left alone.
    static const QRegularExpression number("='[0-9.]+'");
    for (const char* value : {"-1", "0", "1e300", "nonsense", "999999", "2147483647"}) {
        for (const char* text : ELEMENTS) {
            for (const auto& match : number.globalMatch(text)) {
                // Replaces one number per variant in a fresh copy, so the offsets found in `text`
                // stay valid for every match. For example, `x='1.5'` becomes `x='1e300'` while the
                // other attributes keep their values. The match includes the equals sign and
                // quotes, so the replacement has to bring them back.
                const QString changed =
                    QString(text).replace(match.capturedStart(), match.capturedLength(), QString("='%1'").arg(value));
                const auto widget = stage->addChild(Kit::Component::getCompoentByXML(element(changed), stage.get()));
                settle(1);
                // The picture is thrown away; the point is that painting gets through with such
                // numbers.
                snapshot();
                // Bitmaps are exempt from the limit. For the other tags the outermost widget's
                // width is checked, with the limit itself allowed.
                if (!changed.startsWith("<VxBitmap")) {
                    EXPECT_LE(widget->width(), limits::MAX_WIDGET_SIDE) << changed.toStdString();
                }
                widget->removeFromParent();
            }
        }
    }
}

TEST_BOTH_KITS(Layout, BuildsIncludesInOrderAndServesOneRequestAtATime) {
    file("part.vxui", "<any><VxVBox name='i1'/><VxHBox name='i2'/></any>");
    // `Odd` is no known tag and adds no child, while the include is replaced by its two boxes.
    // That makes four children, in document order.
    const QString url =
        file("main.vxui", "<r><VxText name='a'/><Odd/><VxInclude src='$/part.vxui'/><VxText name='b'/></r>");
    const auto fetched = make<TestHost>();
    const auto pooled = make<TestHost>();
    const auto last = make<TestHost>();
    const auto report = [&] {
        // Writes one digit per host, its number of children. "440" means that the first two hosts
        // are filled and the third is still empty.
        events << QString("%1%2%3").arg(fetched->numChildren()).arg(pooled->numChildren()).arg(last->numChildren());
    };
    Kit::Component::getComponentByURL(url, fetched.get(), [&] {
        // Requested from inside a callback, while the request for `pooled` is already waiting. It
        // must go behind that one, hence "440" before "444".
        Kit::Component::getComponentByURL(url, last.get(), report);
        // Changes the included document after its first use. The later hosts must still get `i1`
        // and `i2`, so the include may not be read afresh for them.
        file("part.vxui", "<changed/>");
        report();
    });
    Kit::Component::getComponentByURL(url, pooled.get(), report);
    settle();

    EXPECT_EQ(takeEvents(), "400 440 444");
    EXPECT_EQ(fetched->childNames(), "a i1 i2 b");
    EXPECT_EQ(pooled->childNames(), "a i1 i2 b");
}

TEST_BOTH_KITS(Layout, NoFailureBlocksLaterRequests) {
    LogCapture log;
    const QString good = file("good.vxui", "<r><VxText/></r>");
    const QString selfish = file("self.vxui", "<r><VxText name='once'/><VxInclude src='$/self.vxui'/></r>");
    const auto host = make<TestHost>();
    // A missing document, one that breaks off in the middle of a tag, and a null URL. None may
    // call back, or "wrong" would show among the events.
    for (const QString& url : {path("missing.vxui"), file("cut.vxui", "<r><VxText"), QString()}) {
        Kit::Component::getComponentByURL(url, host.get(), [this] { events << "wrong"; });
    }
    // The temporary host dies at the end of this statement, before the request is served, so the
    // callback must be skipped.
    Kit::Component::getComponentByURL(good, make<TestHost>().get(), [this] { events << "host is gone"; });
    // Whether these two call back is left open, hence the empty callback. What counts is that the
    // requests after them are served.
    for (const QString& url :
         {file("skinless.vxui", "<r><VxButton/></r>"), file("lost.vxui", "<r><VxInclude src='$/no'/></r>")}) {
        Kit::Component::getComponentByURL(url, host.get(), [] {});
    }
    // The exception must end up in the log, without stopping the requests behind it.
    Kit::Component::getComponentByURL(good, host.get(), [] { throw std::runtime_error("from the host"); });
    const auto including = make<TestHost>();
    // `selfish` is included here and includes itself in turn. The inner include is refused with a
    // log line, so "once" appears a single time instead of recursing.
    Kit::Component::getComponentByURL(file("outer.vxui", "<r><VxInclude src='" + selfish + "'/></r>"), including.get(),
                                      {});
    // Queued last, so its event proves that the failures before it released the queue. Being the
    // sole event, it also proves that the callbacks above stayed silent.
    Kit::Component::getComponentByURL(good, host.get(), [this] { events << "served"; });
    settle();

    EXPECT_EQ(takeEvents(), "served");
    EXPECT_EQ(including->childNames(), "once");
    for (const char* line : {"missing.vxui", "cut.vxui", "from the host", "[VxComponent] 不支持多层包含"}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
}

template <class Kit>
struct Form : TestHost {
    // Registers what the layout may fill in. Fields are matched with the `name` attribute and
    // handlers with the `listener` attribute, so the strings must agree with the XML.
    void created() override {
        bindField("title", title);
        // The layout has a button under this name, so the text reference must stay null and a log
        // line must name the field.
        bindField("ok", wronglyTyped);
        bindHandler("onOk", &Form::submit);
        // The second form of handler takes the `id` of the button instead of the event.
        bindHandler("onChoice", [this](uint32_t id) { calls << QString::number(id); });
        bindField("choice", choice);
    }
    void submit(Event& event) { calls << dynamic_cast<DisplayObject*>(event.currentTarget())->name(); }

    Ref<typename Kit::Text> title;
    Ref<typename Kit::Text> wronglyTyped;
    Ref<typename Kit::Button> choice;
    QStringList calls;
};

TEST_BOTH_KITS(Layout, BindsFieldsAndHandlersByName) {
    LogCapture log;
    skin("a.png", 160, 40);
    const auto form = add<Form<Kit>>();
    Kit::Component::getComponentByURL(file("form.vxui", R"(<r>
        <VxMirrorBox file='$/a.png'><VxText name='title' textValue='文字' bold='false'/></VxMirrorBox>
        <VxButton name='ok' file='$/a.png' listener='onOk'/>
        <VxRadioBtn name='choice' y='50' file='$/a.png' listener='onChoice'/>
        <VxButton y='100' file='$/a.png' listener='onLost'/><VxButton y='150' file='$/a.png' listener='null'/>
    </r>)"),
                                      form.get(), {});
    settle();

    ASSERT_TRUE(form->title && form->choice);
    // Built for a host, the text does not take over its `textValue`; the editor build below does.
    // Bold is true although the XML says 'false', as a flag goes by the presence of a value other
    // than "0".
    EXPECT_EQ(
        std::tuple(form->title->text(), form->title->fontSize(), form->title->fontBorder(), form->title->fontBold()),
        std::tuple("", 0, 0, true));
    EXPECT_FALSE(form->wronglyTyped);
    EXPECT_TRUE(log.contains("the field ok"));
    EXPECT_TRUE(log.contains("中发现所需要的按钮响应函数onLost"));
    // The listener 'null' counts as having none, so it must not be reported as a missing handler.
    EXPECT_FALSE(log.contains("函数null"));

    form->choice->id = 7;
    // The clicks land on `ok`, `choice` and the button with the unknown listener, placed at y 0,
    // 50 and 100. The third one adds nothing to the calls.
    for (const double y : {20, 70, 120}) click({20, y});
    EXPECT_EQ(form->calls.join(u' '), "ok 7");
}

TEST_BOTH_KITS(Layout, BuildsForAnEditorWithoutAHost) {
    struct Editor : panelkit_core::IVxEditor {
        void configListener(panelkit_core::Widget& target) override { names << target.name(); }
        QStringList names;
    };
    const auto editor = make<Editor>();
    // A static member, so it outlives the test. Left set, it would turn the builds of later tests
    // into editor builds.
    Kit::Component::EDITOR = editor;
    const auto box = stage->addChild(Kit::Component::getCompoentByXML(element(R"(<VxMirrorBox file='$/a.png'>
        <VxText name='t' textValue='文字'/><VxVBox name='v'/><VxImageBox name='i' y='50' width='9' height='9'/>
        <VxButton name='btn_close' file='$/a.png' listener='onClose'/></VxMirrorBox>)"),
                                                                      nullptr));
    Kit::Component::EDITOR = nullptr;
    settle();

    // Children are reported in document order; the box itself is not among them.
    EXPECT_EQ(editor->names.join(u' '), "t v i btn_close");
    EXPECT_EQ(as<typename Kit::Text>(box->getChildAt(0))->text(), "文字");
    EXPECT_TRUE(colorsMatch(pixel(30, 10), 0x80FF80));
    // The middle of the image box, which covers 9 by 9 pixels from y = 50.
    EXPECT_EQ(pixel(4, 54), 0xFF0000u);
    // Index 3 is the button, as the children keep their document order. A name yields a field
    // declaration and a listener yields an empty method, while the unnamed box below yields no
    // declaration.
    const auto snippets = as<typename Kit::Component>(box->getChildAt(3))->getAs();
    EXPECT_EQ(snippets.name, "\t\tpublic var btn_close:VxButton;\n");
    EXPECT_EQ(snippets.listener, "\t\tpublic function onClose(e:MouseEvent):void\n\t\t{\n\t\t\n\t\t}\n");
    EXPECT_EQ(box->getAs().name, "");
}

}  // namespace
}  // namespace melvix::test
