/*
 * Registry keys and values are emulated in one process-wide store: a tree of TRegNode per root
 * key, read from a JSON file on first use and written back when dirty. TRegistry keeps only the
 * root key, the open key's path as a backslash-joined string, and a read-only flag. Each operation
 * walks from the root again, so no node pointers are held between calls. Writes mark the store
 * dirty and save at once unless FLazyWrite is set. CloseKey and the destructor flush. Key and
 * value names match case-insensitively.
 */
#include "platform/controls/Registry.h"

#include "platform/core/Streams.h"
#include "platform/core/Strings.h"
#include "platform/core/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

// --- The shared store ---------------------------------------------------------------------

struct TRegValue {
  String Name;
  // Type picks which of the fields below holds the data; the others stay at their defaults.
  TRegDataType Type = rdUnknown;
  String Text;         // rdString, rdExpandString
  Integer Number = 0;  // rdInteger
  QByteArray Bytes;    // rdBinary
  QStringList Lines;   // rdMultiString
};

struct TRegNode {
  String Name;
  std::vector<std::unique_ptr<TRegNode>> Keys;
  std::vector<TRegValue> Values;

  // A linear search returning the first case-insensitive match.
  TRegNode* FindKey(const String& KeyName) const {
    for (auto& K : Keys)
      if (K->Name.compare(KeyName, Qt::CaseInsensitive) == 0) return K.get();
    return nullptr;
  }
  TRegValue* FindValue(const String& ValueName) {
    for (auto& V : Values)
      if (V.Name.compare(ValueName, Qt::CaseInsensitive) == 0) return &V;
    return nullptr;
  }
  // Makes a deep copy: child keys are cloned recursively and the values are copied along with
  // them.
  std::unique_ptr<TRegNode> Clone() const {
    auto Copy = std::make_unique<TRegNode>();
    Copy->Name = Name;
    Copy->Values = Values;
    for (auto& K : Keys) Copy->Keys.push_back(K->Clone());
    return Copy;
  }
};

namespace {

// Deep enough for any real settings tree; deeper paths are refused so that the
// recursive save and free of the tree stay bounded.
constexpr int kMaxKeyDepth = 512;

// The map is ordered by HKEY, and Load reads the file's roots in that order.
const std::map<HKEY, const char*>& RootNames() {
  static const std::map<HKEY, const char*> Names = {
      {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},   {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
      {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}, {HKEY_USERS, "HKEY_USERS"},
      {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"},
  };
  return Names;
}

const char* TypeName(TRegDataType T) {
  switch (T) {
    case rdString: return "string";
    case rdExpandString: return "expand";
    case rdInteger: return "integer";
    case rdBinary: return "binary";
    case rdMultiString: return "multi";
    default: return "unknown";
  }
}

// The reverse of TypeName. Any unrecognised text gives rdUnknown.
TRegDataType TypeFromName(const String& S) {
  for (TRegDataType T : {rdString, rdExpandString, rdInteger, rdBinary, rdMultiString})
    if (S == QLatin1String(TypeName(T))) return T;
  return rdUnknown;
}

// Binary data is stored as Base64, multi-strings as an array, and both string kinds as plain text.
// Child keys are nested recursively.
QJsonObject NodeToJson(const TRegNode& Node) {
  QJsonObject O;
  O["name"] = Node.Name;
  QJsonArray Values;
  for (const TRegValue& V : Node.Values) {
    QJsonObject J;
    J["name"] = V.Name;
    J["type"] = TypeName(V.Type);
    switch (V.Type) {
      case rdInteger: J["data"] = V.Number; break;
      case rdBinary: J["data"] = QString::fromLatin1(V.Bytes.toBase64()); break;
      case rdMultiString: J["data"] = QJsonArray::fromStringList(V.Lines); break;
      default: J["data"] = V.Text; break;
    }
    Values.append(J);
  }
  O["values"] = Values;
  QJsonArray Keys;
  for (auto& K : Node.Keys) Keys.append(NodeToJson(*K));
  O["keys"] = Keys;
  return O;
}

// The file is outside input: anything malformed is skipped, never trusted.
void NodeFromJson(const QJsonObject& O, TRegNode& Node, int Depth) {
  // Missing fields read as empty or zero. A value of unknown type is dropped, and of duplicate
  // names the first one kept wins. At depth kMaxKeyDepth a node's values are still read but its
  // child keys are not. Children with an empty name, or a name already present, are dropped.
  Node.Name = O["name"].toString();
  for (const QJsonValue& JV : O["values"].toArray()) {
    QJsonObject J = JV.toObject();
    TRegValue V;
    V.Name = J["name"].toString();
    V.Type = TypeFromName(J["type"].toString());
    QJsonValue D = J["data"];
    switch (V.Type) {
      case rdInteger: V.Number = Integer(D.toInteger()); break;
      case rdBinary: V.Bytes = QByteArray::fromBase64(D.toString().toLatin1()); break;
      case rdMultiString:
        for (const QJsonValue& L : D.toArray()) V.Lines.append(L.toString());
        break;
      case rdString:
      case rdExpandString: V.Text = D.toString(); break;
      default: continue;
    }
    if (!Node.FindValue(V.Name)) Node.Values.push_back(V);
  }
  if (Depth >= kMaxKeyDepth) return;
  for (const QJsonValue& JK : O["keys"].toArray()) {
    auto Child = std::make_unique<TRegNode>();
    NodeFromJson(JK.toObject(), *Child, Depth + 1);
    if (!Child->Name.isEmpty() && !Node.FindKey(Child->Name)) Node.Keys.push_back(std::move(Child));
  }
}

class TRegistryStore {
 public:
  static TRegistryStore& Instance() {
    static TRegistryStore Store;
    return Store;
  }

  // The default file sits under the user's generic config folder. Setting it here also triggers
  // the first load.
  const String& FileName() {
    if (FFileName.isEmpty()) {
      String Folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
      SetFileName(Folder + QStringLiteral("/vuxtree/registry.json"));
    }
    return FFileName;
  }

  // Pending changes are saved to the old file first. The tree is then replaced by the new file's
  // contents, so unsaved changes do not carry over.
  void SetFileName(const String& Name) {
    if (FDirty && !FFileName.isEmpty()) Save();
    FFileName = Name;
    Load();
  }

  // The FileName call makes sure the file has been loaded. A root missing from the file is created
  // on demand, and an HKEY with no known name gets an empty name.
  TRegNode& Root(HKEY Key) {
    FileName();  // makes sure the store is loaded
    auto& Node = FRoots[Key];
    if (!Node) {
      Node = std::make_unique<TRegNode>();
      auto It = RootNames().find(Key);
      Node->Name = It != RootNames().end() ? QString::fromLatin1(It->second) : QString();
    }
    return *Node;
  }

  void MarkDirty() { FDirty = true; }

  void Flush() {
    if (FDirty) Save();
  }

 private:
  // A missing or unreadable file, or JSON that is not an object, leaves the store empty. Each
  // root's name is reset to its canonical name whatever the file says.
  void Load() {
    FRoots.clear();
    FDirty = false;
    QFile File(FFileName);
    if (!File.open(QIODevice::ReadOnly)) return;
    QJsonObject Doc = QJsonDocument::fromJson(File.readAll()).object();
    for (auto& [Key, Name] : RootNames()) {
      QJsonValue V = Doc[QLatin1String(Name)];
      if (!V.isObject()) continue;
      auto Node = std::make_unique<TRegNode>();
      NodeFromJson(V.toObject(), *Node, 0);
      Node->Name = QString::fromLatin1(Name);
      FRoots[Key] = std::move(Node);
    }
  }

  // Null roots are skipped and the folder is created if needed. FDirty is cleared only after
  // SaveFileSafely returns, so if it throws the store stays dirty and the next flush writes again.
  void Save() {
    QJsonObject Doc;
    for (auto& [Key, Node] : FRoots)
      if (Node) Doc[Node->Name] = NodeToJson(*Node);
    QDir().mkpath(ExtractFilePath(FFileName));
    QByteArray Bytes = QJsonDocument(Doc).toJson();
    SaveFileSafely(FFileName, [&](TStream& S) { S.WriteBuffer(Bytes.constData(), Integer(Bytes.size())); });
    FDirty = false;
  }

  String FFileName;
  std::map<HKEY, std::unique_ptr<TRegNode>> FRoots;
  bool FDirty = false;
};

[[noreturn]] void InvalidType(const String& Name) {
  throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(Name));
}

}  // namespace

// --- TRegistry ----------------------------------------------------------------------------

TRegistry::TRegistry() = default;

// CloseKey flushes, which can throw, and an exception must not leave a destructor.
TRegistry::~TRegistry() {
  try {
    CloseKey();
  } catch (const Exception&) {
    // The store cannot be written (disk full, folder gone): nothing a
    // destructor can do about it; the next flush tries again.
  }
}

String TRegistry::StoreFileName() { return TRegistryStore::Instance().FileName(); }

void TRegistry::SetStoreFileName(const String& FileName) {
  TRegistryStore::Instance().SetFileName(FileName);
}

void TRegistry::Flush() { TRegistryStore::Instance().Flush(); }

// Switching roots closes the open key and flushes the store.
void TRegistry::SetRootKey(HKEY Value) {
  if (Value == FRootKey) return;
  CloseKey();
  FRootKey = Value;
}

// A leading backslash makes the path absolute; otherwise it is taken relative to the open key, and
// one trailing backslash is ignored. For example, with "Software\App" open, "Sub\X" resolves to
// Software, App, Sub, X, while "\" resolves to the root itself. An empty segment, as in "A\\B",
// fails, and so does anything deeper than kMaxKeyDepth.
bool TRegistry::ResolvePath(const String& Key, QStringList& Names) const {
  String Path = Key;
  bool Absolute = Path.startsWith(u'\\');
  if (Absolute) Path.remove(0, 1);
  if (Path.endsWith(u'\\')) Path.chop(1);
  Names = (Absolute || FCurrentPath.isEmpty()) ? QStringList() : FCurrentPath.split(u'\\');
  if (Path.isEmpty()) return true;
  for (const String& Name : Path.split(u'\\')) {
    if (Name.isEmpty()) return false;
    Names.append(Name);
  }
  return Names.size() <= kMaxKeyDepth;
}

namespace {

// Created is only ever set to true, so callers must start it at false. It becomes true if any
// missing key along the path was made.
TRegNode* Walk(TRegNode* Node, const QStringList& Names, bool Create, bool* Created = nullptr) {
  for (const String& Name : Names) {
    TRegNode* Next = Node->FindKey(Name);
    if (!Next) {
      if (!Create) return nullptr;
      auto Child = std::make_unique<TRegNode>();
      Child->Name = Name;
      Next = Child.get();
      Node->Keys.push_back(std::move(Child));
      if (Created) *Created = true;
    }
    Node = Next;
  }
  return Node;
}

}  // namespace

// Returns null once the open key has been deleted, for example by another TRegistry.
TRegNode* TRegistry::CurrentNode() const {
  QStringList Names;
  if (!FCurrentPath.isEmpty()) Names = FCurrentPath.split(u'\\');
  return Walk(&TRegistryStore::Instance().Root(FRootKey), Names, false);
}

TRegNode* TRegistry::NodeForWrite() const {
  if (FReadOnly) throw ERegistryException(QStringLiteral("Failed to set data: the key is read-only"));
  TRegNode* Node = CurrentNode();
  if (!Node) throw ERegistryException(QStringLiteral("Failed to set data: the key is gone"));
  return Node;
}

void TRegistry::Changed() {
  TRegistryStore::Instance().MarkDirty();
  if (!FLazyWrite) Flush();
}

// On failure the previous open key is kept. On success the path keeps the caller's spelling, which
// still matches because lookups ignore case. An empty path opens the root.
bool TRegistry::OpenKey(const String& Key, bool CanCreate) {
  QStringList Names;
  if (!ResolvePath(Key, Names)) return false;
  bool Created = false;
  TRegNode* Node = Walk(&TRegistryStore::Instance().Root(FRootKey), Names, CanCreate, &Created);
  if (!Node) return false;
  if (Created) Changed();
  FCurrentPath = Names.join(u'\\');
  FReadOnly = false;
  return true;
}

// The read-only flag is set only when the open succeeds. No key is ever created here.
bool TRegistry::OpenKeyReadOnly(const String& Key) {
  bool Ok = OpenKey(Key, false);
  if (Ok) FReadOnly = true;
  return Ok;
}

void TRegistry::CloseKey() {
  FCurrentPath.clear();
  FReadOnly = false;
  Flush();
}

// The root itself is refused. The call also returns true when the key already existed, and it
// leaves the open key unchanged.
bool TRegistry::CreateKey(const String& Key) {
  QStringList Names;
  if (!ResolvePath(Key, Names) || Names.isEmpty()) return false;
  bool Created = false;
  Walk(&TRegistryStore::Instance().Root(FRootKey), Names, true, &Created);
  if (Created) Changed();
  return true;
}

bool TRegistry::KeyExists(const String& Key) {
  QStringList Names;
  return ResolvePath(Key, Names) && Walk(&TRegistryStore::Instance().Root(FRootKey), Names, false);
}

// Removes the whole branch. The root cannot be deleted.
bool TRegistry::DeleteKey(const String& Key) {
  QStringList Names;
  if (!ResolvePath(Key, Names) || Names.isEmpty()) return false;
  String Last = Names.takeLast();
  TRegNode* Parent = Walk(&TRegistryStore::Instance().Root(FRootKey), Names, false);
  if (!Parent) return false;
  for (auto It = Parent->Keys.begin(); It != Parent->Keys.end(); ++It) {
    if ((*It)->Name.compare(Last, Qt::CaseInsensitive) != 0) continue;
    // erase invalidates It, so the function returns right after.
    Parent->Keys.erase(It);
    // An open key inside the removed branch would name nothing.
    if (!CurrentNode()) FCurrentPath.clear();
    Changed();
    return true;
  }
  return false;
}

// Does nothing when the source is missing, the target already exists, the target is the root, or
// the target lies inside the source (for example "A" to "A\B"). Missing parents of the target are
// created.
void TRegistry::MoveKey(const String& OldName, const String& NewName, bool Delete) {
  QStringList From, To;
  if (!ResolvePath(OldName, From) || !ResolvePath(NewName, To) || To.isEmpty()) return;
  TRegNode& Root = TRegistryStore::Instance().Root(FRootKey);
  TRegNode* Source = Walk(&Root, From, false);
  if (!Source || Walk(&Root, To, false)) return;
  if (To.size() > From.size() && To.mid(0, From.size()).join(u'\\').compare(From.join(u'\\'), Qt::CaseInsensitive) == 0)
    return;  // into its own branch
  auto Copy = Source->Clone();
  Copy->Name = To.takeLast();
  TRegNode* Parent = Walk(&Root, To, true);
  Parent->Keys.push_back(std::move(Copy));
  Changed();
  // From is already resolved, so it is passed back as an absolute path. A relative path would be
  // resolved against the open key a second time.
  if (Delete) DeleteKey(QStringLiteral("\\") + From.join(u'\\'));
}

bool TRegistry::HasSubKeys() {
  TRegNode* Node = CurrentNode();
  return Node && !Node->Keys.empty();
}

void TRegistry::GetKeyNames(TStrings& Strings) {
  Strings.Clear();
  if (TRegNode* Node = CurrentNode())
    for (auto& K : Node->Keys) Strings.Add(K->Name);
}

void TRegistry::GetValueNames(TStrings& Strings) {
  Strings.Clear();
  if (TRegNode* Node = CurrentNode())
    for (auto& V : Node->Values) Strings.Add(V.Name);
}

bool TRegistry::ValueExists(const String& Name) {
  TRegNode* Node = CurrentNode();
  return Node && Node->FindValue(Name);
}

// Unlike the writes, a read-only key makes this return false instead of throwing.
bool TRegistry::DeleteValue(const String& Name) {
  TRegNode* Node = CurrentNode();
  if (!Node || FReadOnly) return false;
  for (auto It = Node->Values.begin(); It != Node->Values.end(); ++It) {
    if (It->Name.compare(Name, Qt::CaseInsensitive) != 0) continue;
    Node->Values.erase(It);
    Changed();
    return true;
  }
  return false;
}

TRegDataType TRegistry::GetDataType(const String& ValueName) {
  TRegNode* Node = CurrentNode();
  TRegValue* V = Node ? Node->FindValue(ValueName) : nullptr;
  return V ? V->Type : rdUnknown;
}

// Sizes are counted as UTF-16 with terminators. For example, "abc" gives (3 + 1) * 2 = 8, and the
// lines "a" and "bc" give 2 + 4 + 6 = 12. An integer is 4, and a missing value is -1.
Integer TRegistry::GetDataSize(const String& ValueName) {
  TRegNode* Node = CurrentNode();
  TRegValue* V = Node ? Node->FindValue(ValueName) : nullptr;
  if (!V) return -1;
  switch (V->Type) {
    case rdInteger: return 4;
    case rdBinary: return Integer(V->Bytes.size());
    case rdMultiString: {
      Integer Size = 2;
      for (const String& L : V->Lines) Size += Integer(L.size() + 1) * 2;
      return Size;
    }
    default: return Integer(V->Text.size() + 1) * 2;
  }
}

namespace {

// An existing value is overwritten in place and keeps its position. All its data fields are reset,
// so a change of type leaves no old data behind. The returned reference is used immediately,
// before Values can grow again.
TRegValue& PutValue(TRegNode& Node, const String& Name, TRegDataType Type) {
  TRegValue* V = Node.FindValue(Name);
  if (!V) {
    Node.Values.push_back(TRegValue{});
    V = &Node.Values.back();
    V->Name = Name;
  }
  *V = TRegValue{};
  V->Name = Name;
  V->Type = Type;
  return *V;
}

}  // namespace

// A missing value gives an empty string, whereas ReadInteger throws in the same case. Expand
// strings are returned as stored.
String TRegistry::ReadString(const String& Name) {
  TRegNode* Node = CurrentNode();
  TRegValue* V = Node ? Node->FindValue(Name) : nullptr;
  if (!V) return String();
  if (V->Type != rdString && V->Type != rdExpandString) InvalidType(Name);
  return V->Text;
}

void TRegistry::WriteString(const String& Name, const String& Value) {
  PutValue(*NodeForWrite(), Name, rdString).Text = Value;
  Changed();
}

void TRegistry::WriteExpandString(const String& Name, const String& Value) {
  PutValue(*NodeForWrite(), Name, rdExpandString).Text = Value;
  Changed();
}

Integer TRegistry::ReadInteger(const String& Name) {
  TRegNode* Node = CurrentNode();
  TRegValue* V = Node ? Node->FindValue(Name) : nullptr;
  if (!V || V->Type != rdInteger) InvalidType(Name);
  return V->Number;
}

void TRegistry::WriteInteger(const String& Name, Integer Value) {
  PutValue(*NodeForWrite(), Name, rdInteger).Number = Value;
  Changed();
}

// A value larger than BufSize throws before anything is copied. The result is the number of bytes
// written into Buffer.
Integer TRegistry::ReadBinaryData(const String& Name, void* Buffer, Integer BufSize) {
  TRegNode* Node = CurrentNode();
  TRegValue* V = Node ? Node->FindValue(Name) : nullptr;
  if (!V || V->Type != rdBinary) InvalidType(Name);
  if (V->Bytes.size() > BufSize) InvalidType(Name);
  if (!V->Bytes.isEmpty()) std::memcpy(Buffer, V->Bytes.constData(), size_t(V->Bytes.size()));
  return Integer(V->Bytes.size());
}

void TRegistry::WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize) {
  PutValue(*NodeForWrite(), Name, rdBinary).Bytes =
      QByteArray(static_cast<const char*>(Buffer), BufSize);
  Changed();
}

// The type is checked before Strings is cleared, so on error the caller's list is left unchanged.
void TRegistry::ReadMultiString(const String& Name, TStrings& Strings) {
  TRegNode* Node = CurrentNode();
  TRegValue* V = Node ? Node->FindValue(Name) : nullptr;
  if (!V || V->Type != rdMultiString) InvalidType(Name);
  Strings.Clear();
  for (const String& L : V->Lines) Strings.Add(L);
}

void TRegistry::WriteMultiString(const String& Name, const TStrings& Strings) {
  PutValue(*NodeForWrite(), Name, rdMultiString).Lines = Strings.ToStringList();
  Changed();
}
