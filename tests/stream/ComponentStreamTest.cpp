// tests/stream/ComponentStreamTest.cpp — the resource header and the TPF0
// grammar: value kinds, dotted names, collections, errors and truncation.

#include <climits>

#include "media/Errors.h"
#include "tests/stream/StreamTestSupport.h"

namespace skyrend::test {
namespace {

// A root stream with the given property bytes (each a name and a value).
std::vector<uint8_t> RootWith(const Bytes& properties, const std::string& header = "TTESTROOT") {
    Bytes b;
    // The two closing zeros end the root's property list and then its empty list of children.
    b.header(header).str("TTestRoot").str("Root1").raw(properties.b).u8(0).u8(0);
    return b.b;
}

// Tag 2 carries one byte, tag 3 two and tag 4 four, each sign-extended to 32 bits: 0xFF under tag
// 2 reads as -1 and 0x8000 under tag 3 as -32768, while 0x7F stays 127.
TEST(ComponentStream, IntegerTagsAreSignExtended) {
    struct Case { Bytes value; int32_t expected; };
    const Case cases[] = {
        {Bytes().u8(2).u8(0xFF), -1}, {Bytes().u8(2).u8(0x7F), 127}, {Bytes().u8(2).u8(0x80), -128},
        {Bytes().u8(3).u16(0xFFFE), -2}, {Bytes().u8(3).u16(0x8000), -32768}, {Bytes().u8(4).u32(0x80000000), INT32_MIN},
        {Bytes().u8(4).u32(0x12345678), 0x12345678},
    };
    for (const Case& c : cases) {
        TTestRoot root;
        // A fresh root for each case keeps a value from one case from hiding a failure in the
        // next.
        ReadInto(RootWith(Bytes().str("Count").raw(c.value.b)), root);
        EXPECT_EQ(root.Count, c.expected);
    }
}

// The size counts the tag byte plus its payload: 127 fits one signed byte (tag 2, 2 bytes), 128
// needs tag 3 (3 bytes), and 32768 or INT32_MIN needs tag 4 with four bytes (5 in all).
TEST(ComponentStream, WriterPicksTheSmallestIntegerTag) {
    struct Case { int32_t value; uint8_t tag; size_t size; };
    for (Case c : {Case{0, 2, 2}, Case{-128, 2, 2}, Case{127, 2, 2}, Case{128, 3, 3}, Case{-129, 3, 3},
                   Case{32767, 3, 3}, Case{-32768, 3, 3}, Case{32768, 4, 5}, Case{INT32_MIN, 4, 5}}) {
        TMemoryStream out;
        TWriter(out).WriteInteger(c.value);
        ASSERT_EQ(out.Bytes().size(), c.size) << c.value;
        EXPECT_EQ(out.Bytes()[0], c.tag) << c.value;
        // Rewinding lets the reader decode exactly the bytes the writer just produced.
        out.SetPosition(0);
        EXPECT_EQ(TReader(out).ReadInteger(), c.value);
    }
}

TEST(ComponentStream, DottedNamesReachSubObjects) {
    TTestRoot root;
    // The stream name ColorTable fills the field Table; tag 10 is followed by a 32-bit length of 3
    // and then the three bytes.
    ReadInto(RootWith(Bytes().str("Sub.Level").u8(2).u8(5).str("List.ColorTable").u8(10).u32(3).u8(1).u8(2).u8(3)), root);
    EXPECT_EQ(root.Sub.Level, 5);
    EXPECT_EQ(root.List.Table, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(root.ObjectName, "Root1");

    // An unknown first part, an unknown member, a path going past a leaf, an empty last part and a
    // dot into an integer each fail with the whole dotted name in the message.
    for (const char* name : {"Nope.Level", "Sub.Nope", "Sub.Level.X", "Sub.", "Count.Level"}) {
        TTestRoot r;
        std::string text = ErrorOf<EPropertyError>([&] { ReadInto(RootWith(Bytes().str(name).u8(2).u8(1)), r); });
        EXPECT_EQ(text, std::string("Eigenschaft ") + name + " existiert nicht.");
    }
}

// Reading stops at the first unknown property: Count, set before it, keeps 9, and Flag, written
// after it, is never reached.
TEST(ComponentStream, UnknownPropertyKeepsWhatWasRead) {
    TTestRoot root;
    Bytes props;
    props.str("Count").u8(2).u8(9).str("Colour").u8(2).u8(1).str("Flag").u8(9);
    EXPECT_EQ(ErrorOf<EPropertyError>([&] { ReadInto(RootWith(props), root); }),
              "Eigenschaft Colour existiert nicht.");
    EXPECT_EQ(root.Count, 9);
    EXPECT_FALSE(root.Flag);
}

// One collection item holding Name, Value, Flag in the given order.
Bytes Item(const std::vector<int>& order, const Bytes& index = Bytes()) {
    Bytes b;
    // An optional index value comes before the item's list tag 1, and the closing zero ends the
    // item's properties.
    b.raw(index.b).u8(1);
    for (int p : order) {
        if (p == 0) b.str("Name").u8(6).str("shot");
        if (p == 1) b.str("Value").u8(3).u16(1000);
        if (p == 2) b.str("Flag").u8(8);
    }
    return b.u8(0);
}

// The last three items carry index values of tag 2, 3 and 4, which the reader passes over; every
// property order gives the same Name, Value and Flag.
TEST(ComponentStream, CollectionItemsReadInAnyOrderAndWithIndexes) {
    Bytes list;
    // Tag 14 opens the collection and the trailing zero closes it.
    list.str("List").u8(14)
        .raw(Item({0, 1, 2}).b)
        .raw(Item({2, 0, 1}).b)
        .raw(Item({1, 2, 0}, Bytes().u8(2).u8(0xFE)).b)
        .raw(Item({0, 2, 1}, Bytes().u8(3).u16(0x1234)).b)
        .raw(Item({2, 1, 0}, Bytes().u8(4).u32(7)).b)
        .u8(0);
    TTestRoot root;
    ReadInto(RootWith(list), root);
    ASSERT_EQ(root.List.Count(), 5);
    for (const auto& item : root.List.Items) {
        EXPECT_EQ(item->Name, "shot");
        EXPECT_EQ(item->Value, 1000);
        EXPECT_FALSE(item->Flag);
    }
}

// The two items added beforehand must be dropped with a single Clear, and the new item keeps its
// defaults (Value 7, Flag true) because only Name is in the stream.
TEST(ComponentStream, CollectionStartsFromDefaultsAndClearsOldItems) {
    TTestRoot root;
    root.List.AddItem();
    root.List.AddItem();
    Bytes list;
    // After "a" the first zero ends the item and the second ends the collection.
    list.str("List").u8(14).u8(1).str("Name").u8(6).str("a").u8(0).u8(0);
    ReadInto(RootWith(list), root);
    ASSERT_EQ(root.List.Count(), 1);
    EXPECT_EQ(root.List.Clears, 1);
    EXPECT_EQ(root.List.Items[0]->Value, 7);
    EXPECT_TRUE(root.List.Items[0]->Flag);

    // An empty collection value empties the list too.
    ReadInto(RootWith(Bytes().str("List").u8(14).u8(0)), root);
    EXPECT_EQ(root.List.Count(), 0);
}

TEST(ComponentStream, ItemsBeforeAnErrorStay) {
    Bytes list;
    // The third item's list tag comes before its Bogus property, so the item already exists when
    // the error is raised.
    list.str("List").u8(14).raw(Item({0}).b).raw(Item({1}).b).u8(1).str("Bogus").u8(8).u8(0).u8(0);
    TTestRoot root;
    EXPECT_EQ(ErrorOf<EPropertyError>([&] { ReadInto(RootWith(list), root); }), "Eigenschaft Bogus existiert nicht.");
    ASSERT_EQ(root.List.Count(), 3);  // the third was added before its bad property
    EXPECT_EQ(root.List.Items[0]->Name, "shot");
    EXPECT_EQ(root.List.Items[1]->Value, 1000);
}

TEST(ComponentStream, HeaderNameDecidesWhereTheStreamStarts) {
    for (const std::string name : {"TPICTURECOLLECTIONCOMPONENT", ""}) {
        // TPF0 starts name length plus 10 bytes in: for the 27-character name that is byte 37, and
        // for the empty name byte 10.
        std::vector<uint8_t> bytes = RootWith(Bytes().str("Count").u8(2).u8(3), name);
        ASSERT_EQ(std::string(bytes.begin() + static_cast<long>(name.size()) + 10,
                              bytes.begin() + static_cast<long>(name.size()) + 14), "TPF0");
        TTestRoot root;
        ReadInto(bytes, root);
        EXPECT_EQ(root.Count, 3);
    }
    // The writer upper-cases the name and stores the stream's size.
    TTestRoot root;
    TMemoryStream out;
    WriteComponentResource(out, root, "TPictureCollectionComponent");
    const auto& b = out.Bytes();
    EXPECT_EQ(std::string(b.begin() + 3, b.begin() + 30), "TPICTURECOLLECTIONCOMPONENT");
    EXPECT_EQ(b[30], 0);
    // These two bytes, stored low byte first, must hold 0x1030.
    EXPECT_EQ(b[31] | (b[32] << 8), 0x1030);
    EXPECT_EQ(std::string(b.begin() + 37, b.begin() + 41), "TPF0");
    // The stored size counts every byte from TPF0 to the end, that is the total less the 37 header
    // bytes.
    EXPECT_EQ(b[33] | (b[34] << 8) | (b[35] << 16) | (b[36] << 24), static_cast<int>(b.size()) - 37);

    TMemoryStream longName;
    WriteComponentResource(longName, root, std::string(100, 'x'));
    // A 100-character name is upper-cased and cut to 63 characters, then terminated by a zero, so
    // bytes 3 to 66 are 63 'X' and a NUL.
    EXPECT_EQ(std::string(longName.Bytes().begin() + 3, longName.Bytes().begin() + 67), std::string(63, 'X') + '\0');
}

TEST(ComponentStream, BadHeaderSignatureAndTags) {
    const std::vector<uint8_t> good = RootWith(Bytes().str("Count").u8(2).u8(3));
    auto invalid = [](std::vector<uint8_t> bytes) {
        TTestRoot root;
        return ErrorOf<EInvalidStream>([&] { ReadInto(bytes, root); });
    };
    // A bad signature byte, name length, and "TPF0" -> "XPF0" after the 9-character name.
    for (auto [at, value] : {std::pair<size_t, uint8_t>{0, 0xFE}, {1, 11}, {19, 'X'}}) {
        std::vector<uint8_t> bad = good;
        bad[at] = value;
        EXPECT_EQ(invalid(bad), "Ungültiges Stream-Format") << at;
    }
    // Empty input is rejected as a bad format rather than as a read error.
    EXPECT_EQ(invalid({}), "Ungültiges Stream-Format");
    // Value tags 21 and 0xFF give EInvalidStream, not a property error.
    EXPECT_EQ(invalid(RootWith(Bytes().str("Count").u8(21))), "Ungültiges Stream-Format");
    EXPECT_EQ(invalid(RootWith(Bytes().str("Title").u8(0xFF))), "Ungültiges Stream-Format");
}

// Each case pairs a property with a value of a kind it does not take, and all of them fail with
// the same EPropertyError message.
TEST(ComponentStream, ValueOfTheWrongKind) {
    struct Case { const char* name; Bytes value; };
    const Case cases[] = {
        {"Count", Bytes().u8(6).str("12")}, {"Count", Bytes().u8(9)}, {"Flag", Bytes().u8(2).u8(1)},
        {"Title", Bytes().u8(2).u8(1)},
        {"Title", Bytes().u8(7).str("clRed")},  // an identifier is no string
        {"Tint", Bytes().u8(7).str("clPink")}, {"Tint", Bytes().u8(6).str("clRed")}, {"List", Bytes().u8(1).u8(0)},
        {"List", Bytes().u8(14).u8(6).str("x")},  // an item without its list tag
        {"List.ColorTable", Bytes().u8(6).str("x")},
    };
    for (const Case& c : cases) {
        TTestRoot root;
        EXPECT_EQ(ErrorOf<EPropertyError>([&] { ReadInto(RootWith(Bytes().str(c.name).raw(c.value.b)), root); }),
                  "Ungültiger Eigenschaftswert")
            << c.name;
    }
}

// Colour names match regardless of case (CLSKYBLUE), system colours sit at 0x80000000 and above,
// and a tag 2 byte 0xFF sign-extends to 0xFFFFFFFF.
TEST(ComponentStream, ColoursAsNumbersAndNames) {
    struct Case { Bytes value; TColor expected; };
    const Case cases[] = {
        {Bytes().u8(7).str("clRed"), 0x0000FF}, {Bytes().u8(7).str("CLSKYBLUE"), 0xF0CAA6},
        {Bytes().u8(7).str("clNone"), 0x1FFFFFFF}, {Bytes().u8(7).str("clScrollBar"), 0x80000000},
        {Bytes().u8(7).str("clBtnFace"), 0x8000000F}, {Bytes().u8(7).str("clMenuBar"), 0x8000001E},
        {Bytes().u8(4).u32(0x00123456), 0x00123456}, {Bytes().u8(2).u8(0xFF), 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        TTestRoot root;
        ReadInto(RootWith(Bytes().str("Tint").raw(c.value.b)), root);
        EXPECT_EQ(root.Tint, c.expected);
    }
    // The writer uses a name where the table has one.
    TMemoryStream out;
    TWriter(out).WriteColor(0x8000000F);
    EXPECT_EQ(out.Bytes(), Bytes().u8(7).str("clBtnFace").b);
    TMemoryStream number;
    TWriter(number).WriteColor(0x00123456);
    // 0x00123456 has no name in the table and does not fit 16 bits, so the writer uses integer tag
    // 4.
    EXPECT_EQ(number.Bytes()[0], 4);
}

TEST(ComponentStream, WriterAndReaderRoundTrip) {
    TTestRoot root;
    root.ObjectName = "PictureCollectionComponent1";
    root.Count = -70000;
    root.Flag = true;
    root.Title = std::string(300, 'q');  // a long string (tag 12)
    root.Tint = 0x8000000D;
    root.Sub.Level = -2;
    root.List.Table.assign(1024, 0xAB);
    for (int i = 0; i < 3; ++i) {
        auto& item = static_cast<TTestItem&>(root.List.AddItem());
        item.Name = "item" + std::to_string(i);
        // The values -1, 39999 and 79999 need tag 2 for the first and tag 4 for the other two, so
        // the round trip covers more than one width.
        item.Value = i * 40000 - 1;
        item.Flag = i % 2 == 0;
        item.Tint = i == 1 ? clWhite : 0x00010203;
    }
    // Only item 1 gets a picture; item 0 is checked below to come back without one.
    static_cast<TTestItem&>(*root.List.Items[1]).Picture.SetGraphic(TDIB::FromImage(TImage32(2, 2, 0x112233)));

    TMemoryStream out;
    WriteComponentResource(out, root, root.ClassName());
    TTestRoot back;
    ReadInto(out.Bytes(), back);
    auto fields = [](TTestRoot& r) {
        return std::tie(r.ObjectName, r.Count, r.Flag, r.Title, r.Tint, r.Sub.Level, r.List.Table);
    };
    EXPECT_EQ(fields(back), fields(root));
    ASSERT_EQ(back.List.Count(), 3);
    auto item = [](TTestRoot& r, size_t i) {
        return std::tie(r.List.Items[i]->Name, r.List.Items[i]->Value, r.List.Items[i]->Flag, r.List.Items[i]->Tint);
    };
    // Each item is compared field by field as a tuple, so a failure names the item's index.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(item(back, i), item(root, i)) << i;
    EXPECT_EQ(back.List.Items[1]->Picture.Image(), TImage32(2, 2, 0x112233));
    EXPECT_FALSE(back.List.Items[0]->Picture.HasData());

    // Writing what was read gives the same bytes.
    TMemoryStream again;
    WriteComponentResource(again, back, back.ClassName());
    EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST(ComponentStream, TruncationIsAReadError) {
    TTestRoot root;
    root.Title = "title";
    root.List.Table = {1, 2, 3, 4};
    auto& item = static_cast<TTestItem&>(root.List.AddItem());
    item.Name = "n";
    item.Picture.SetGraphic(TDIB::FromImage(TImage32(3, 1, 0xFF0000), 8));
    TMemoryStream out;
    WriteComponentResource(out, root, "TTESTROOT");
    const std::vector<uint8_t>& full = out.Bytes();
    // Every proper prefix of the written stream is tried: cuts of 0 or 1 byte fail as a bad format
    // and every longer cut as a read error.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<long>(cut));
        TTestRoot r;
        std::string text = ErrorOf<EStreamError>([&] { ReadInto(part, r); });
        EXPECT_EQ(text, cut < 2 ? "Ungültiges Stream-Format" : "Stream-Lesefehler") << "cut at " << cut;
    }
}

// The child object's values are only passed over, yet the root's own Count after the prefix must
// still be applied.
TEST(ComponentStream, PrefixChildrenAndSkippedValues) {
    Bytes b;
    b.header("TTESTROOT").u8(0xF2).u8(2).u8(4)  // filer flags with a child position
        .str("TTestRoot").str("R").str("Count").u8(2).u8(1).u8(0);
    // One child object whose values cover every kind in the table.
    b.str("TChild").str("C1")
        .str("a").u8(1).u8(2).u8(1).u8(6).str("x").u8(0)  // list
        .str("b").u8(5).raw(std::string(10, 'e'))
        .str("c").u8(10).u32(2).u16(0)
        .str("d").u8(11).str("x").str("y").u8(0)
        .str("e").u8(12).u32(1).raw("z")
        .str("f").u8(13)
        .str("g").u8(14).u8(3).u16(1).u8(1).str("p").u8(9).u8(0).u8(0)
        .str("h").u8(15).u32(0).str("i").u8(16).u32(0).u32(0).str("j").u8(17).u32(0).u32(0)
        .str("k").u8(18).u32(2).u32(0).str("l").u8(19).u32(0).u32(0).str("m").u8(20).u32(1).raw("u")
        .u8(0).u8(0);  // its properties, its children
    // This zero closes the root's children, after the child's own two closing zeros.
    b.u8(0);           // end of the root's children
    TTestRoot root;
    ReadInto(b.b, root);
    EXPECT_EQ(root.ObjectName, "R");
    EXPECT_EQ(root.Count, 1);
}

TEST(ComponentStream, HostileLengthsAndNesting) {
    TTestRoot root;
    // A binary length of 0xFFFFFFF0 far exceeds the bytes present, so the reader reports a read
    // error.
    EXPECT_EQ(ErrorOf<EReadError>([&] { ReadInto(RootWith(Bytes().str("List.ColorTable").u8(10).u32(0xFFFFFFF0)), root); }),
              "Stream-Lesefehler");
    // The same holds for a long string whose 32-bit length claims 0x7FFFFFFF bytes.
    EXPECT_EQ(ErrorOf<EReadError>([&] { ReadInto(RootWith(Bytes().str("Title").u8(12).u32(0x7FFFFFFF)), root); }),
              "Stream-Lesefehler");
    // Lists nested far deeper than any file needs, in a child's property.
    Bytes b;
    // An empty header name, the root with no properties, then a child whose property p opens the
    // nested lists.
    b.header("").str("TTestRoot").str("R").u8(0).str("TChild").str("C").str("p");
    // Each tag 1 opens another list, 100000 deep, and the reader must end with an invalid stream
    // format.
    for (int i = 0; i < 100000; ++i) b.u8(1);
    EXPECT_EQ(ErrorOf<EInvalidStream>([&] { ReadInto(b.b, root); }), "Ungültiges Stream-Format");
}

}  // namespace
}  // namespace skyrend::test
