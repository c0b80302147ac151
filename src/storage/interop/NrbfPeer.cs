// NrbfPeer: the .NET side of the record-encoding interoperability test.
//
// Built with Mono's mcs and run with mono by the storage tests. It declares classes that mirror
// the app's stored records (same class names, same public fields in the same order) and uses
// BinaryFormatter, the reference producer of the stored byte form, to:
//   write DIR   write every sample graph to DIR/<name>.bin and the canonical dump of what Mono
//               reads back from those bytes to DIR/<name>.dump
//   dump FILE   read FILE with BinaryFormatter and print the canonical dump of the graph
//   dumpall DIR for every DIR/<name>.bin write DIR/<name>.dump (or the error reading it gave)
//   dumptyped FILE, dumpalltyped DIR (writing DIR/<name>.typed)
//               the same with the typed dump, below
//
// The dump is a plain-text rendering of the graph's values: every primitive with its type,
// strings escaped to ASCII, DateTime as ticks plus kind, lists with count and capacity, sets and
// maps in enumeration order with their comparer's type, and sharing made visible (an object
// reached twice is labelled "#n=" where first printed and "@n" afterwards). Two streams that
// Mono reads into equal dumps hold the same values and the same sharing.
//
// The typed dump shows the values the app's typed records can hold, which the storage tests
// compare for records that went through our typed layer (Serializer): there a string is a
// plain value and a text or collection cannot be null. So strings carry no sharing labels (a
// .NET string cannot change, so which instance it is holds no value), and a null where a
// string, List, HashSet or Dictionary is declared prints as "" or as an empty collection.
//
// The program is compiled as NrbfPeer, the library name its streams carry; when reading, a
// binder maps any assembly name to the types declared here.

using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using System.Text.RegularExpressions;

// The mirrors of the stored records are in StoredRecords.cs.

// ---- Extra shapes that exercise the rest of the format --------------------------------------

[Serializable]
public struct Pair {
  public int left;
  public string right;
}

[Serializable]
public class Node {
  public string label;
  public Node next;
}

[Serializable]
public class AllKinds {
  public bool aBool;
  public byte aByte;
  public char aChar;
  public decimal aDecimal;
  public double aDouble;
  public short aShort;
  public int anInt;
  public long aLong;
  public sbyte anSByte;
  public float aFloat;
  public TimeSpan aTimeSpan;
  public DateTime aDateTime;
  public ushort aUShort;
  public uint aUInt;
  public ulong aULong;
  public object boxed;
  public object[] boxedAll;
  public bool[] bools;
  public byte[] bytes;
  public char[] chars;
  public decimal[] decimals;
  public double[] doubles;
  public short[] shorts;
  public int[] ints;
  public long[] longs;
  public sbyte[] sbytes;
  public float[] floats;
  public TimeSpan[] timeSpans;
  public DateTime[] dateTimes;
  public ushort[] ushorts;
  public uint[] uints;
  public ulong[] ulongs;
  public string[] strings;
  public int[][] jagged;
  public int[,] rectangular;
  public object offsetArray;
  public Pair pair;
  public Pair[] pairs;
  public object boxedPair;
  public Node ring;
  public List<string> names;
  public List<int> numbers;
  public List<object> mixed;
}

// ---- The program ----------------------------------------------------------------------------

public static class NrbfPeer {
  public static int Main(string[] args) {
    try {
      if (args.Length == 2 && args[0] == "write") {
        WriteSamples(args[1]);
        return 0;
      }
      if (args.Length == 2 && (args[0] == "dump" || args[0] == "dumptyped")) {
        Console.Out.Write(Dump(Read(File.ReadAllBytes(args[1])), args[0] == "dumptyped"));
        return 0;
      }
      if (args.Length == 2 && args[0] == "dumpall") return DumpAll(args[1], false);
      if (args.Length == 2 && args[0] == "dumpalltyped") return DumpAll(args[1], true);
      Console.Error.WriteLine(
          "usage: NrbfPeer write DIR | dump FILE | dumpall DIR | dumptyped FILE | dumpalltyped DIR");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine("NrbfPeer: " + e);
      return 1;
    }
  }

  static void WriteSamples(string dir) {
    Directory.CreateDirectory(dir);
    foreach (KeyValuePair<string, object> sample in Samples()) {
      byte[] bytes = Write(sample.Value);
      File.WriteAllBytes(Path.Combine(dir, sample.Key + ".bin"), bytes);
      File.WriteAllText(Path.Combine(dir, sample.Key + ".dump"), Dump(Read(bytes), false));
    }
  }

  static int DumpAll(string dir, bool typed) {
    int failures = 0;
    foreach (string file in Directory.GetFiles(dir, "*.bin")) {
      string dump;
      try {
        dump = Dump(Read(File.ReadAllBytes(file)), typed);
      } catch (Exception e) {
        dump = "ERROR " + e.GetType().Name + ": " + e.Message + "\n";
        ++failures;
      }
      File.WriteAllText(Path.ChangeExtension(file, typed ? ".typed" : ".dump"), dump);
    }
    return failures == 0 ? 0 : 1;
  }

  static byte[] Write(object graph) {
    var stream = new MemoryStream();
    new BinaryFormatter().Serialize(stream, graph);
    return stream.ToArray();
  }

  static object Read(byte[] bytes) {
    var formatter = new BinaryFormatter();
    formatter.Binder = new AnyAssemblyBinder();
    return formatter.Deserialize(new MemoryStream(bytes));
  }

  // ---- Samples ----

  const string Turkish = "Çalışma, ğüşiöı İĞÜŞÖÇ";

  static IEnumerable<KeyValuePair<string, object>> Samples() {
    yield return Sample("game_data", SignedInGameData());
    yield return Sample("game_data_default", DefaultGameData());
    yield return Sample("empty_save", EmptySave());
    yield return Sample("play_games_save", FullSave());
    yield return Sample("personal_tests", PersonalTests());
    yield return Sample("personal_topics", PersonalTopics());
    yield return Sample("playlist_datas", PlaylistDatas());
    yield return Sample("test_unit_datas", TestUnitDatas());
    yield return Sample("topic_datas", TopicDatas());
    yield return Sample("cleared_list", ClearedList());
    yield return Sample("all_kinds", Kinds());
    yield return Sample("string_root", Turkish);
    yield return Sample("array_root", new TestUnitData[] { Solved("Deneme 1", true), null, null });
    yield return Sample("ints_root", new int[] { 1, -2, int.MaxValue, int.MinValue });
  }

  static KeyValuePair<string, object> Sample(string name, object graph) {
    return new KeyValuePair<string, object>(name, graph);
  }

  static GameData SignedInGameData() {
    return new GameData {
      isLoginedOnce = true,
      lastBackupDate = new DateTime(2024, 3, 17, 21, 45, 12, 345, DateTimeKind.Utc),
      email = "öğrenci@örnek.com.tr",
      firebaseId = "Xy9Qm2LkP0aBcDeFgHiJkLmNoPq1",
      lastExamId = 42,
      kvkkState = KVKKState.Accepted
    };
  }

  static GameData DefaultGameData() {
    return new GameData {
      isLoginedOnce = false,
      lastBackupDate = DateTime.MinValue,
      email = "",
      firebaseId = "",
      lastExamId = 0,
      kvkkState = KVKKState.None
    };
  }

  static PlayGamesSave EmptySave() {
    return new PlayGamesSave {
      playlistDatas = new List<PlaylistData>(),
      testUnitDatas = new List<TestUnitData>(),
      personalTopics = new List<Topic>(),
      topicDatas = new List<TopicData>(),
      personalTests = new List<TestUnit>(),
      lastExamId = 0
    };
  }

  static PlayGamesSave FullSave() {
    return new PlayGamesSave {
      playlistDatas = PlaylistDatas(),
      testUnitDatas = TestUnitDatas(),
      personalTopics = PersonalTopics(),
      topicDatas = TopicDatas(),
      personalTests = PersonalTests(),
      lastExamId = 7
    };
  }

  static List<PlaylistData> PlaylistDatas() {
    var shared = new VideoData { name = Turkish, id = "vid-ortak", note = null, isCompleted = true };
    var first = new PlaylistData { id = "PL-matematik", videoDatas = new List<VideoData>() };
    first.videoDatas.Add(new VideoData { name = "Türev 1", id = "v1", note = "Zincir kuralı", isCompleted = false });
    first.videoDatas.Add(shared);
    first.videoDatas.Add(null);
    var second = new PlaylistData { id = "PL-fizik", videoDatas = new List<VideoData>(10) };
    second.videoDatas.Add(shared);
    var list = new List<PlaylistData>(8);
    list.Add(first);
    list.Add(second);
    list.Add(new PlaylistData { id = "PL-boş", videoDatas = new List<VideoData>() });
    return list;
  }

  static TestUnitData Solved(string name, bool solved) {
    return new TestUnitData { name = name, isSolved = solved };
  }

  static List<TestUnitData> TestUnitDatas() {
    var list = new List<TestUnitData>();
    list.Add(Solved("TYT Deneme 1", true));
    list.Add(Solved("TYT Deneme 2", false));
    list.Add(Solved(Turkish, true));
    list.Add(Solved("", false));
    list.Add(Solved(null, true));
    return list;
  }

  static List<TopicData> TopicDatas() {
    var list = new List<TopicData>();
    list.Add(new TopicData { id = -1887221120, lastIndex = 0 });
    list.Add(new TopicData { id = 17, lastIndex = 250 });
    list.Add(new TopicData { id = int.MaxValue, lastIndex = int.MinValue });
    return list;
  }

  static List<Topic> PersonalTopics() {
    var cardTopic = new FlashCardTopic { id = 5 };
    var filled = new Topic {
      fromDatabase = false,
      id = 123456789,
      name = "Kaydettiklerim",
      loadedPages = new HashSet<int> { 0, 1, 2, 7 },
      flashCards = new List<FlashCard>(),
      flashCardCount = 2
    };
    filled.flashCards.Add(new FlashCard { topic = cardTopic, id = 11, text = "Osmanlı Devleti 1299'da kuruldu.", source = "Tarih", image = "" });
    filled.flashCards.Add(new FlashCard { topic = cardTopic, id = 12, text = Turkish, source = null, image = "https://örnek.com/kart.png" });
    var emptied = new HashSet<int> { 3 };
    emptied.Clear();
    var bare = new Topic {
      fromDatabase = true,
      id = -5,
      name = Turkish,
      loadedPages = new HashSet<int>(),
      flashCards = new List<FlashCard>(),
      flashCardCount = 0
    };
    var cleared = new Topic {
      fromDatabase = false,
      id = 0,
      name = "Boşaltılmış",
      loadedPages = emptied,
      flashCards = new List<FlashCard> { null },
      flashCardCount = 0
    };
    return new List<Topic> { filled, bare, cleared, null };
  }

  static List<TestUnit> PersonalTests() {
    var answers = new Dictionary<QuestionAnswer, string>();
    answers[QuestionAnswer.A] = "12";
    answers[QuestionAnswer.B] = "ğüşiöı";
    answers[QuestionAnswer.C] = null;
    answers[QuestionAnswer.D] = "";
    answers[QuestionAnswer.E] = Turkish;
    var once = new Dictionary<QuestionAnswer, string>();
    once[QuestionAnswer.C] = "silinecek";
    once.Remove(QuestionAnswer.C);
    var first = new Question { question = "2 + 10 kaçtır?", answers = answers, correctAnswer = QuestionAnswer.A };
    var second = new Question { question = Turkish, answers = new Dictionary<QuestionAnswer, string>(), correctAnswer = QuestionAnswer.E };
    var third = new Question { question = null, answers = once, correctAnswer = (QuestionAnswer)9 };
    var local = new TestUnit {
      id = 301,
      name = "Kişisel Test",
      questions = new List<Question> { first, second, third, first },
      creationTime = new DateTime(2023, 11, 5, 9, 30, 0, DateTimeKind.Local),
      isPersonal = true
    };
    var unspecified = new TestUnit {
      id = 302,
      name = "Boş test",
      questions = new List<Question>(),
      creationTime = new DateTime(2001, 2, 3, 4, 5, 6, DateTimeKind.Unspecified),
      isPersonal = false
    };
    var extremes = new TestUnit {
      id = -1,
      name = Turkish,
      questions = null,
      creationTime = DateTime.MaxValue,
      isPersonal = true
    };
    var utcMin = new TestUnit {
      id = 0,
      name = "",
      questions = new List<Question> { second },
      creationTime = DateTime.SpecifyKind(DateTime.MinValue, DateTimeKind.Utc),
      isPersonal = false
    };
    return new List<TestUnit> { local, unspecified, extremes, utcMin };
  }

  static List<TestUnitData> ClearedList() {
    var list = new List<TestUnitData>();
    for (int i = 0; i < 600; ++i) list.Add(Solved("t" + i, i % 2 == 0));
    list.Clear();
    list.Add(Solved("kalan", true));
    return list;
  }

  static AllKinds Kinds() {
    var ring = new Node { label = "bir" };
    ring.next = new Node { label = "iki", next = new Node { label = "üç", next = ring } };
    var rectangular = new int[2, 3];
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j) rectangular[i, j] = i * 10 + j;
    Array offset = Array.CreateInstance(typeof(int), new int[] { 3 }, new int[] { 5 });
    offset.SetValue(50, 5);
    offset.SetValue(60, 6);
    offset.SetValue(70, 7);
    var objects = new object[300];
    objects[0] = true;
    objects[1] = (byte)200;
    objects[2] = 'ş';
    objects[3] = 12.5m;
    objects[4] = -1.25;
    objects[5] = (short)-300;
    objects[6] = 123456;
    objects[7] = -9876543210L;
    objects[8] = (sbyte)-7;
    objects[9] = 3.5f;
    objects[10] = TimeSpan.FromMinutes(90);
    objects[11] = new DateTime(2020, 2, 29, 0, 0, 0, DateTimeKind.Utc);
    objects[12] = (ushort)65535;
    objects[13] = 4000000000u;
    objects[14] = 18000000000000000000ul;
    objects[15] = "metin";
    objects[16] = KVKKState.ServerError;
    objects[299] = ring;
    return new AllKinds {
      aBool = true,
      aByte = 255,
      aChar = 'İ',
      aDecimal = -79228162514264337593543950335m,
      aDouble = Math.PI,
      aShort = short.MinValue,
      anInt = int.MinValue,
      aLong = long.MaxValue,
      anSByte = sbyte.MinValue,
      aFloat = float.Epsilon,
      aTimeSpan = TimeSpan.MinValue,
      aDateTime = new DateTime(1999, 12, 31, 23, 59, 59, DateTimeKind.Local),
      aUShort = ushort.MaxValue,
      aUInt = uint.MaxValue,
      aULong = ulong.MaxValue,
      boxed = 0.1m,
      boxedAll = objects,
      bools = new bool[] { true, false, true },
      bytes = new byte[] { 0, 1, 254, 255 },
      chars = new char[] { 'a', 'ç', 'Ğ', '€' },
      decimals = new decimal[] { 0m, 1.50m, -2m },
      doubles = new double[] { double.NaN, double.NegativeInfinity, -0.0, 1e300 },
      shorts = new short[] { -1, 2 },
      ints = new int[0],
      longs = new long[] { long.MinValue },
      sbytes = new sbyte[] { -128, 127 },
      floats = new float[] { float.MaxValue, 0.1f },
      timeSpans = new TimeSpan[] { TimeSpan.Zero, TimeSpan.MaxValue },
      dateTimes = new DateTime[] { DateTime.MinValue, DateTime.MaxValue, new DateTime(2010, 1, 1, 0, 0, 0, DateTimeKind.Utc) },
      ushorts = new ushort[] { 1 },
      uints = new uint[] { 2 },
      ulongs = new ulong[] { 3 },
      strings = new string[] { "a", null, null, Turkish, "a", null },
      jagged = new int[][] { new int[] { 1, 2 }, null, new int[0] },
      rectangular = rectangular,
      offsetArray = offset,
      pair = new Pair { left = 1, right = "sol" },
      pairs = new Pair[] { new Pair { left = 2, right = null }, new Pair { left = 3, right = Turkish } },
      boxedPair = new Pair { left = 4, right = "kutu" },
      ring = ring,
      names = new List<string> { "ali", null, "veli" },
      numbers = new List<int> { 5, 6 },
      mixed = new List<object> { 1, "iki", null, ring }
    };
  }

  // ---- Reading with any assembly name ----

  sealed class AnyAssemblyBinder : SerializationBinder {
    static readonly Regex InnerAssembly = new Regex(@"\[(?<type>[^\[\],]+), (?<assembly>[^\[\]]+)\]");

    public override Type BindToType(string assemblyName, string typeName) {
      string local = InnerAssembly.Replace(typeName, m => {
        string assembly = m.Groups["assembly"].Value;
        if (assembly.StartsWith("mscorlib") || assembly.StartsWith("System")) return m.Value;
        return "[" + m.Groups["type"].Value + ", " + typeof(NrbfPeer).Assembly.FullName + "]";
      });
      Type type = typeof(NrbfPeer).Assembly.GetType(local);
      if (type == null && !assemblyName.StartsWith("mscorlib") && !assemblyName.StartsWith("System"))
        type = Type.GetType(local);
      if (type == null) type = Type.GetType(local + ", " + assemblyName);
      if (type == null) throw new SerializationException("no type for " + typeName + " in " + assemblyName);
      return type;
    }
  }

  // ---- The canonical dump ----

  static string Dump(object root, bool typed) {
    return new Dumper(root, typed).Text;
  }

  sealed class IdentityComparer : IEqualityComparer<object> {
    public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
  }

  sealed class Dumper {
    readonly Dictionary<object, int> seen = new Dictionary<object, int>(new IdentityComparer());
    readonly HashSet<object> shared = new HashSet<object>(new IdentityComparer());
    readonly Dictionary<object, int> labels = new Dictionary<object, int>(new IdentityComparer());
    readonly StringBuilder text = new StringBuilder();
    readonly bool typed;

    public Dumper(object root, bool typed) {
      this.typed = typed;
      Count(root);
      Print(root, 0, null);
      text.Append('\n');
    }

    public string Text { get { return text.ToString(); } }

    bool HasIdentity(object value) {
      return value != null && !value.GetType().IsValueType && !(typed && value is string);
    }

    // What a typed record holds where the stream has null and `declared` is the declared type.
    static object EmptyOf(Type declared) {
      if (declared == typeof(string)) return "";
      if (declared != null && declared.IsGenericType) {
        Type definition = declared.GetGenericTypeDefinition();
        if (definition == typeof(List<>) || definition == typeof(HashSet<>) ||
            definition == typeof(Dictionary<,>))
          return Activator.CreateInstance(declared);
      }
      return null;
    }

    // First pass: which reference objects are reached more than once.
    void Count(object root) {
      var pending = new Stack<object>();
      pending.Push(root);
      while (pending.Count > 0) {
        object value = pending.Pop();
        if (value == null) continue;
        if (HasIdentity(value)) {
          if (seen.ContainsKey(value)) {
            shared.Add(value);
            continue;
          }
          seen[value] = 1;
        }
        foreach (object child in Children(value)) pending.Push(child);
      }
    }

    IEnumerable<object> Children(object value) {
      if (value is string || value.GetType().IsPrimitive || value is decimal || value is DateTime ||
          value is TimeSpan || value.GetType().IsEnum)
        yield break;
      if (value is Array) {
        foreach (object item in (Array)value) yield return item;
        yield break;
      }
      if (IsGeneric(value, typeof(List<>)) || IsGeneric(value, typeof(HashSet<>))) {
        foreach (object item in (IEnumerable)value) yield return item;
        yield break;
      }
      if (IsGeneric(value, typeof(Dictionary<,>))) {
        foreach (DictionaryEntry entry in (IDictionary)value) {
          yield return entry.Key;
          yield return entry.Value;
        }
        yield break;
      }
      foreach (FieldInfo field in Fields(value.GetType())) yield return field.GetValue(value);
    }

    static bool IsGeneric(object value, Type definition) {
      Type type = value.GetType();
      return type.IsGenericType && type.GetGenericTypeDefinition() == definition;
    }

    static IEnumerable<FieldInfo> Fields(Type type) {
      return type.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)
          .Where(f => !f.IsNotSerialized)
          .OrderBy(f => f.MetadataToken);
    }

    void Line(int indent) {
      text.Append('\n');
      text.Append(' ', indent * 2);
    }

    // `declared` is the type of the field, element or entry the value stands in (null: unknown).
    void Print(object value, int indent, Type declared) {
      if (value == null && typed) value = EmptyOf(declared);
      if (value == null) {
        text.Append("null");
        return;
      }
      if (HasIdentity(value) && shared.Contains(value)) {
        int label;
        if (labels.TryGetValue(value, out label)) {
          text.Append('@').Append(label);
          return;
        }
        label = labels.Count + 1;
        labels[value] = label;
        text.Append('#').Append(label).Append('=');
      }
      if (PrintScalar(value)) return;
      if (value is Array) {
        PrintArray((Array)value, indent);
        return;
      }
      Type type = value.GetType();
      if (IsGeneric(value, typeof(List<>))) {
        var list = (IList)value;
        int capacity = (int)type.GetProperty("Capacity").GetValue(value, null);
        text.Append("List<").Append(TypeName(type.GetGenericArguments()[0])).Append("> count ")
            .Append(list.Count).Append(" capacity ").Append(capacity).Append(" [");
        PrintItems((IEnumerable)value, indent, type.GetGenericArguments()[0]);
        return;
      }
      if (IsGeneric(value, typeof(HashSet<>))) {
        object comparer = type.GetProperty("Comparer").GetValue(value, null);
        text.Append("HashSet<").Append(TypeName(type.GetGenericArguments()[0])).Append("> comparer ")
            .Append(TypeName(comparer.GetType())).Append(" [");
        PrintItems((IEnumerable)value, indent, type.GetGenericArguments()[0]);
        return;
      }
      if (IsGeneric(value, typeof(Dictionary<,>))) {
        object comparer = type.GetProperty("Comparer").GetValue(value, null);
        text.Append("Dictionary<").Append(TypeName(type.GetGenericArguments()[0])).Append(", ")
            .Append(TypeName(type.GetGenericArguments()[1])).Append("> comparer ")
            .Append(TypeName(comparer.GetType())).Append(" {");
        foreach (DictionaryEntry entry in (IDictionary)value) {
          Line(indent + 1);
          Print(entry.Key, indent + 1, type.GetGenericArguments()[0]);
          text.Append(": ");
          Print(entry.Value, indent + 1, type.GetGenericArguments()[1]);
        }
        Line(indent);
        text.Append('}');
        return;
      }
      text.Append(TypeName(type)).Append(" {");
      foreach (FieldInfo field in Fields(type)) {
        Line(indent + 1);
        text.Append(field.Name).Append(": ");
        Print(field.GetValue(value), indent + 1, field.FieldType);
      }
      Line(indent);
      text.Append('}');
    }

    void PrintItems(IEnumerable items, int indent, Type element) {
      foreach (object item in items) {
        Line(indent + 1);
        Print(item, indent + 1, element);
      }
      Line(indent);
      text.Append(']');
    }

    void PrintArray(Array array, int indent) {
      text.Append(TypeName(array.GetType().GetElementType())).Append('[');
      for (int d = 0; d < array.Rank; ++d) {
        if (d > 0) text.Append(',');
        if (array.GetLowerBound(d) != 0) text.Append(array.GetLowerBound(d)).Append("..");
        text.Append(array.GetLength(d));
      }
      text.Append("] [");
      PrintItems(array, indent, array.GetType().GetElementType());
    }

    bool PrintScalar(object value) {
      var inv = CultureInfo.InvariantCulture;
      if (value is string) {
        text.Append(Quote((string)value));
      } else if (value is bool) {
        text.Append("Boolean ").Append((bool)value ? "true" : "false");
      } else if (value is char) {
        text.Append("Char U+").Append(((int)(char)value).ToString("X4"));
      } else if (value is float) {
        text.Append("Single ").Append(((float)value).ToString("R", inv));
      } else if (value is double) {
        text.Append("Double ").Append(((double)value).ToString("R", inv));
      } else if (value is decimal) {
        text.Append("Decimal ").Append(((decimal)value).ToString(inv));
      } else if (value is DateTime) {
        var date = (DateTime)value;
        text.Append("DateTime ").Append(date.Ticks).Append(' ').Append(date.Kind);
      } else if (value is TimeSpan) {
        text.Append("TimeSpan ").Append(((TimeSpan)value).Ticks);
      } else if (value.GetType().IsEnum) {
        text.Append(TypeName(value.GetType())).Append(' ')
            .Append(Convert.ToInt64(value, inv).ToString(inv));
      } else if (value.GetType().IsPrimitive) {
        text.Append(value.GetType().Name).Append(' ').Append(Convert.ToString(value, inv));
      } else {
        return false;
      }
      return true;
    }

    static string TypeName(Type type) {
      if (!type.IsGenericType) return type.Name;
      string name = type.Name.Substring(0, type.Name.IndexOf('`'));
      return name + "<" + string.Join(", ", type.GetGenericArguments().Select(TypeName)) + ">";
    }

    static string Quote(string value) {
      var quoted = new StringBuilder("\"");
      foreach (char c in value) {
        if (c == '"' || c == '\\') quoted.Append('\\').Append(c);
        else if (c < 0x20 || c > 0x7e) quoted.Append("\\u").Append(((int)c).ToString("X4"));
        else quoted.Append(c);
      }
      return quoted.Append('"').ToString();
    }
  }
}
