// StoredRecords: .NET mirrors of the app's stored records, with the class names,
// public fields and field order the app writes, for the programs that talk to
// Mono's BinaryFormatter (the interop peer and the encoding benchmark). Both
// compile this file with their own.

using System;
using System.Collections.Generic;


[Serializable]
public class PlayGamesSave {
  public List<PlaylistData> playlistDatas;
  public List<TestUnitData> testUnitDatas;
  public List<Topic> personalTopics;
  public List<TopicData> topicDatas;
  public List<TestUnit> personalTests;
  public int lastExamId;
}

[Serializable]
public enum KVKKState { None = 0, Accepted = 1, ServerError = 2 }

[Serializable]
public class GameData {
  public bool isLoginedOnce;
  public DateTime lastBackupDate;
  public string email;
  public string firebaseId;
  public int lastExamId;
  public KVKKState kvkkState;
}

[Serializable]
public class PlaylistData {
  public string id;
  public List<VideoData> videoDatas;
}

[Serializable]
public class VideoData {
  public string name;
  public string id;
  public string note;
  public bool isCompleted;
}

[Serializable]
public class TestUnitData {
  public string name;
  public bool isSolved;
}

[Serializable]
public class TopicData {
  public int id;
  public int lastIndex;
}

[Serializable]
public class Topic {
  public bool fromDatabase;
  public int id;
  public string name;
  public HashSet<int> loadedPages;
  public List<FlashCard> flashCards;
  public int flashCardCount;
}

[Serializable]
public class FlashCard {
  public FlashCardTopic topic;
  public int id;
  public string text;
  public string source;
  public string image;
}

[Serializable]
public class FlashCardTopic {
  public int id;
}

[Serializable]
public class TestUnit {
  public int id;
  public string name;
  public List<Question> questions;
  public DateTime creationTime;
  public bool isPersonal;
}

[Serializable]
public enum QuestionAnswer { A = 0, B = 1, C = 2, D = 3, E = 4 }

[Serializable]
public class Question {
  public string question;
  public Dictionary<QuestionAnswer, string> answers;
  public QuestionAnswer correctAnswer;
}
