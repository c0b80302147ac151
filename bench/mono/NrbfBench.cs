// NrbfBench: the .NET side of bench/compare_with_mono. It times Mono's BinaryFormatter, the
// reference producer of the stored record form, on the same big save that bench/storage_bench.cpp
// times our encoder on, and checks that BinaryFormatter reads the bytes our encoder writes.
//
//   bench [RUNS]                  build the save, warm BinaryFormatter up on a tenth of it
//                                 (the same classes and code paths, a tenth of the time), then
//                                 time RUNS (3) runs each of Serialize and Deserialize of the
//                                 whole save. Prints "bytes N", "encode_ms X" and "decode_ms Y"
//                                 (medians), one per line.
//   check FILE                    read FILE (our stored bytes of the save) with BinaryFormatter,
//                                 mapping any assembly name to the classes declared here, check
//                                 the counts and every value against the save built here, and
//                                 print "OK" or "FAILED: reason" (exit status 0 or 1).
//
// The classes mirror the stored records (src/storage/*.h, src/core/GameData.h): the same class
// names, the same public fields in the same order. The content comes from the same splitmix64
// generator, seed, word list and generation order as storage_bench.cpp, so both sides encode
// the same values. compare_with_mono compiles this file as Pusulam.exe, version 1.0.0.0, so
// that BinaryFormatter writes the same library name as our encoder and the sizes compare
// like with like.

using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text.RegularExpressions;

[assembly: AssemblyVersion("1.0.0.0")]

// The mirrors of the stored records are in src/storage/interop/StoredRecords.cs.

// ---- The deterministic content (kept in step with storage_bench.cpp) ------------------------

// splitmix64, as in storage_bench.cpp.
sealed class SplitMix {
  ulong state;

  public SplitMix(ulong seed) { state = seed; }

  public ulong NextRaw() {
    unchecked {
      state += 0x9E3779B97F4A7C15UL;
      ulong z = state;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9UL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBUL;
      return z ^ (z >> 31);
    }
  }

  public int Next(int bound) { return (int)((NextRaw() >> 33) % (ulong)bound); }
  public int Range(int low, int high) { return low + Next(high - low + 1); }
}

static class Content {
  public const int Tests = 1000;
  public const int QuestionsPerTest = 20;
  public const int Playlists = 100;
  public const int WarmUpTests = Tests / 10;
  public const int WarmUpPlaylists = Playlists / 10;
  public const int VideosPerPlaylist = 50;
  const int Topics = 5;
  const int CardsPerTopic = 40;
  const int TopicDatas = 20;
  const ulong Seed = 20240601;
  const long FirstCreationTicks = 638396640000000000L;  // 2024-01-01 00:00 UTC
  const long TicksPerHour = 3600L * 10000000L;

  static readonly string[] Words = {
    "aşağıdaki",   "ifadelerden", "hangisi",     "doğru",        "yanlış",      "verilen",
    "denklemin",   "kökleri",     "toplamı",     "çarpımı",      "fonksiyonun", "grafiği",
    "üçgenin",     "alanı",       "çevresi",     "kenar",        "uzunluğu",    "olduğuna",
    "göre",        "buna",        "paragrafta",  "yazarın",      "asıl",        "anlatmak",
    "istediği",    "cümlede",     "altı",        "çizili",       "sözcük",      "anlamca",
    "Osmanlı",     "Devleti'nin", "kuruluş",     "döneminde",    "yapılan",     "savaşlar",
    "Anadolu",     "Selçuklu",    "Türkiye'nin", "iklim",        "özellikleri", "nüfus",
    "yoğunluğu",   "hücre",       "zarı",        "enzimlerin",   "etkisi",      "kimyasal",
    "tepkime",     "hızı",        "elektrik",    "akımı",        "direnç",      "kuvvet",
    "ivme",        "sürtünme",    "olasılık",    "permütasyon",  "oranı",       "yüzdesi",
    "sayısı",      "kaçtır",      "nedir",       "öğrencinin",   "sınavda",     "aldığı",
    "puan",        "ortalaması",  "birlikte",    "İstanbul'un",  "fethi",       "Cumhuriyet",
    "ilanı",       "inkılapların", "amacı",      "şiirde",       "ölçü",        "uyak",
    "çözümü",      "ışığın",      "kırılması",   "ağırlık",      "İngilizce",   "ünite"};
  const string IdAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

  // Every character here is in the Basic Multilingual Plane: Length counts characters.
  static string Join(SplitMix random, int budget) {
    var text = new System.Text.StringBuilder();
    for (;;) {
      string word = Words[random.Next(Words.Length)];
      int added = word.Length + (text.Length == 0 ? 0 : 1);
      if (text.Length + added > budget) break;
      if (text.Length != 0) text.Append(' ');
      text.Append(word);
    }
    return text.ToString();
  }

  static string Id(SplitMix random, int length) {
    var id = new System.Text.StringBuilder();
    for (int i = 0; i < length; ++i) id.Append(IdAlphabet[random.Next(IdAlphabet.Length)]);
    return id.ToString();
  }

  static TestUnit MakeTest(SplitMix random, int index) {
    var test = new TestUnit {
      id = index + 1,
      name = "Kişisel Test " + (index + 1),
      questions = new List<Question>(),
      creationTime = new DateTime(FirstCreationTicks + index * TicksPerHour, DateTimeKind.Utc),
      isPersonal = true
    };
    for (int q = 0; q < QuestionsPerTest; ++q) {
      var question = new Question();
      question.question = Join(random, random.Range(94, 200) - 12) + " hangisidir?";
      question.correctAnswer = (QuestionAnswer)random.Next(5);
      question.answers = new Dictionary<QuestionAnswer, string>();
      for (int a = 0; a < 5; ++a) question.answers[(QuestionAnswer)a] = Join(random, random.Range(24, 40));
      test.questions.Add(question);
    }
    return test;
  }

  static PlaylistData MakePlaylist(SplitMix random) {
    var playlist = new PlaylistData { id = "PL" + Id(random, 32), videoDatas = new List<VideoData>() };
    for (int v = 0; v < VideosPerPlaylist; ++v) {
      var video = new VideoData { note = "" };
      video.name = Join(random, random.Range(30, 70));
      video.id = Id(random, 11);
      if (random.Next(4) == 0) video.note = Join(random, random.Range(30, 90));
      video.isCompleted = random.Next(3) == 0;
      playlist.videoDatas.Add(video);
    }
    return playlist;
  }

  static Topic MakeTopic(SplitMix random, int index) {
    var topic = new Topic {
      fromDatabase = false,
      id = 1000 + index,
      name = "Kaydettiklerim " + (index + 1),
      loadedPages = new HashSet<int> { 0, 1, 2 },
      flashCards = new List<FlashCard>(),
      flashCardCount = CardsPerTopic
    };
    var cardTopic = new FlashCardTopic { id = topic.id };  // one per topic, shared
    for (int c = 0; c < CardsPerTopic; ++c) {
      var card = new FlashCard { topic = cardTopic, id = index * 1000 + c };
      card.text = Join(random, random.Range(60, 160));
      card.source = "Tarih";
      card.image = c % 5 == 0 ? "kart_" + card.id + ".png" : "";
      topic.flashCards.Add(card);
    }
    return topic;
  }

  // The save storage_bench.cpp builds.
  public static PlayGamesSave MakeSave() { return MakeSave(Tests, Playlists); }

  public static PlayGamesSave MakeSave(int tests, int playlists) {
    var random = new SplitMix(Seed);
    var save = new PlayGamesSave {
      playlistDatas = new List<PlaylistData>(),
      testUnitDatas = new List<TestUnitData>(),
      personalTopics = new List<Topic>(),
      topicDatas = new List<TopicData>(),
      personalTests = new List<TestUnit>(),
      lastExamId = 3
    };
    for (int i = 0; i < tests; ++i) save.personalTests.Add(MakeTest(random, i));
    for (int i = 0; i < tests; ++i)
      save.testUnitDatas.Add(new TestUnitData { name = save.personalTests[i].name, isSolved = random.Next(2) == 0 });
    for (int i = 0; i < playlists; ++i) save.playlistDatas.Add(MakePlaylist(random));
    for (int i = 0; i < Topics; ++i) save.personalTopics.Add(MakeTopic(random, i));
    for (int i = 0; i < TopicDatas; ++i)
      save.topicDatas.Add(new TopicData { id = 1000 + i, lastIndex = random.Next(CardsPerTopic) });
    return save;
  }
}

// ---- Reading with any assembly name ---------------------------------------------------------

// Binds the app's classes, whatever library the stream names, to the classes declared here;
// .NET's own types keep their library, with the app's classes among their generic arguments
// bound here too.
sealed class AnyAssemblyBinder : SerializationBinder {
  static readonly Regex GenericArgument = new Regex(@"\[(?<type>[^\[\],]+), (?<assembly>[^\[\]]+)\]");

  static bool IsSystem(string assembly) {
    return assembly.StartsWith("mscorlib") || assembly.StartsWith("System");
  }

  public override Type BindToType(string assemblyName, string typeName) {
    Assembly own = typeof(NrbfBench).Assembly;
    string local = GenericArgument.Replace(typeName, m =>
        IsSystem(m.Groups["assembly"].Value) ? m.Value : "[" + m.Groups["type"].Value + ", " + own.FullName + "]");
    Type type = IsSystem(assemblyName) ? Type.GetType(local + ", " + assemblyName) : own.GetType(local);
    if (type == null) throw new SerializationException("no type for " + typeName + " in " + assemblyName);
    return type;
  }
}

// ---- The program ----------------------------------------------------------------------------

public static class NrbfBench {
  public static int Main(string[] args) {
    try {
      if (args.Length >= 1 && args.Length <= 2 && args[0] == "bench")
        return Bench(args.Length > 1 ? int.Parse(args[1]) : 3);
      if (args.Length == 2 && args[0] == "check") return Check(args[1]);
      Console.Error.WriteLine("usage: NrbfBench bench [RUNS] | check FILE");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine("NrbfBench: " + e);
      return 1;
    }
  }

  static byte[] Write(object graph) {
    var stream = new MemoryStream();
    new BinaryFormatter().Serialize(stream, graph);
    return stream.ToArray();
  }

  static object Read(byte[] bytes, SerializationBinder binder) {
    var formatter = new BinaryFormatter();
    if (binder != null) formatter.Binder = binder;
    return formatter.Deserialize(new MemoryStream(bytes));
  }

  // Milliseconds of one run of `action`, after a full collection so that garbage of an earlier
  // run is not collected inside this one.
  static double Time(Action action) {
    GC.Collect();
    GC.WaitForPendingFinalizers();
    var watch = Stopwatch.StartNew();
    action();
    watch.Stop();
    return watch.Elapsed.TotalMilliseconds;
  }

  static double Median(List<double> values) {
    values.Sort();
    int n = values.Count;
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

  static int Bench(int runs) {
    if (runs < 1) throw new ArgumentException("RUNS must be at least 1");
    Read(Write(Content.MakeSave(Content.WarmUpTests, Content.WarmUpPlaylists)), null);
    PlayGamesSave save = Content.MakeSave();
    byte[] bytes = null;
    var encode = new List<double>();
    for (int i = 0; i < runs; ++i) encode.Add(Time(() => { bytes = Write(save); }));
    object read = null;
    var decode = new List<double>();
    for (int i = 0; i < runs; ++i) decode.Add(Time(() => { read = Read(bytes, null); }));
    if (((PlayGamesSave)read).personalTests.Count != Content.Tests) throw new Exception("the save did not read back");
    Console.WriteLine("bytes " + bytes.Length);
    Console.WriteLine("encode_ms " + Median(encode).ToString("F2", System.Globalization.CultureInfo.InvariantCulture));
    Console.WriteLine("decode_ms " + Median(decode).ToString("F2", System.Globalization.CultureInfo.InvariantCulture));
    return 0;
  }

  static int Check(string file) {
    PlayGamesSave read;
    try {
      read = (PlayGamesSave)Read(File.ReadAllBytes(file), new AnyAssemblyBinder());
    } catch (Exception e) {
      Console.WriteLine("FAILED: BinaryFormatter cannot read " + file + ": " + e.GetType().Name + ": " + e.Message);
      return 1;
    }
    string counts = CheckCounts(read);
    if (counts != null) {
      Console.WriteLine("FAILED: " + counts);
      return 1;
    }
    var differences = new List<string>();
    Compare(Content.MakeSave(), read, "save", differences);
    if (differences.Count > 0) {
      Console.WriteLine("FAILED: values differ: " + string.Join("; ", differences));
      return 1;
    }
    Console.WriteLine("OK");
    return 0;
  }

  static string CheckCounts(PlayGamesSave save) {
    if (save.personalTests == null || save.personalTests.Count != Content.Tests)
      return "expected " + Content.Tests + " tests";
    foreach (TestUnit test in save.personalTests) {
      if (test == null || test.questions == null || test.questions.Count != Content.QuestionsPerTest)
        return "expected " + Content.QuestionsPerTest + " questions in every test";
    }
    if (save.playlistDatas == null || save.playlistDatas.Count != Content.Playlists)
      return "expected " + Content.Playlists + " playlists";
    foreach (PlaylistData playlist in save.playlistDatas) {
      if (playlist == null || playlist.videoDatas == null || playlist.videoDatas.Count != Content.VideosPerPlaylist)
        return "expected " + Content.VideosPerPlaylist + " videos in every playlist";
    }
    return null;
  }

  // Field by field; stops recording after a few differences.
  static void Compare(object expected, object actual, string path, List<string> differences) {
    if (differences.Count >= 5) return;
    if (expected == null || actual == null) {
      if (expected != actual) differences.Add(path + ": null on one side");
      return;
    }
    Type type = expected.GetType();
    if (actual.GetType() != type) {
      differences.Add(path + ": " + type.Name + " against " + actual.GetType().Name);
    } else if (type.IsPrimitive || type.IsEnum || type == typeof(string)) {
      if (!expected.Equals(actual)) differences.Add(path + ": " + expected + " against " + actual);
    } else if (type == typeof(DateTime)) {
      var a = (DateTime)expected;
      var b = (DateTime)actual;
      if (a.Ticks != b.Ticks || a.Kind != b.Kind) differences.Add(path + ": " + a.ToString("o") + " against " + b.ToString("o"));
    } else if (expected is HashSet<int>) {
      if (!((HashSet<int>)expected).SetEquals((HashSet<int>)actual)) differences.Add(path + ": the sets differ");
    } else if (expected is IDictionary) {
      var a = (IDictionary)expected;
      var b = (IDictionary)actual;
      if (a.Count != b.Count) differences.Add(path + ": " + a.Count + " entries against " + b.Count);
      foreach (DictionaryEntry entry in a) {
        if (!b.Contains(entry.Key)) differences.Add(path + "[" + entry.Key + "]: missing");
        else Compare(entry.Value, b[entry.Key], path + "[" + entry.Key + "]", differences);
      }
    } else if (expected is IList) {
      var a = (IList)expected;
      var b = (IList)actual;
      if (a.Count != b.Count) differences.Add(path + ": " + a.Count + " items against " + b.Count);
      for (int i = 0; i < Math.Min(a.Count, b.Count); ++i) Compare(a[i], b[i], path + "[" + i + "]", differences);
    } else {
      foreach (FieldInfo field in type.GetFields(BindingFlags.Public | BindingFlags.Instance))
        Compare(field.GetValue(expected), field.GetValue(actual), path + "." + field.Name, differences);
    }
  }
}
