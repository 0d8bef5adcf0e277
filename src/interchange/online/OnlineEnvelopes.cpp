/*
 * Builds and reads the XML envelopes of the online-entry service, for the client's side and for
 * the service's side. Requests and most responses are written through Envelope, which wraps one
 * element of our namespace in a SOAP envelope and body. Reading goes the other way: readTree turns
 * the bytes into a tree of Node, openAnswer checks envelope, fault and acceptance, and the Read
 * functions then take their own fields from the element it returns. Element names are shared
 * between writers and readers only as text, so both ends must change together.
 */
#include "interchange/online/OnlineEnvelopes.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>

namespace velmora::interchange::online {

using namespace Qt::StringLiterals;

namespace {

const QString SoapNamespace = u"http://schemas.xmlsoap.org/soap/envelope/"_s;
const QString OurNamespace = u"urn:velmora:online-entries:1"_s;

// The one source of call names: the request element, the response element (with "Response" added)
// and the SOAPAction header are all made from it. A new ServiceCall value also needs a place in
// the candidate list of ReadServiceRequest.
QString callName(ServiceCall call)
{
    switch (call) {
    case ServiceCall::LogIn:
        return u"LogIn"_s;
    case ServiceCall::ManagedMeets:
        return u"ManagedMeets"_s;
    case ServiceCall::MeetEntries:
        return u"MeetEntries"_s;
    case ServiceCall::UploadMeetEvents:
        return u"UploadMeetEvents"_s;
    case ServiceCall::UploadResults:
        return u"UploadResults"_s;
    }
    return {};
}

// Writes an envelope whose body holds one element of ours with the given text children.
class Envelope {
public:
    explicit Envelope(const QString& element)
        : m_writer(&m_bytes)
    {
        // Both namespaces are declared before the first element so that they land on the envelope
        // with the prefixes soap and v. The three elements started here stay open, and whatever
        // add writes goes inside the innermost one.
        m_writer.writeStartDocument();
        m_writer.writeNamespace(SoapNamespace, u"soap"_s);
        m_writer.writeNamespace(OurNamespace, u"v"_s);
        m_writer.writeStartElement(SoapNamespace, u"Envelope"_s);
        m_writer.writeStartElement(SoapNamespace, u"Body"_s);
        m_writer.writeStartElement(OurNamespace, element);
    }
    // The writer escapes markup characters, so names and passwords can be passed as they are.
    // Returning the object allows chains on a temporary, which lives until finish has returned its
    // copy of the bytes.
    Envelope& add(const QString& name, const QString& text)
    {
        m_writer.writeTextElement(OurNamespace, name, text);
        return *this;
    }
    // Each open needs its close before the next sibling is written; otherwise later fields end up
    // inside this element.
    void open(const QString& name) { m_writer.writeStartElement(OurNamespace, name); }
    void close() { m_writer.writeEndElement(); }
    QByteArray finish()
    {
        // Ends all elements still open, which are normally the three from the constructor.
        m_writer.writeEndDocument();
        return m_bytes;
    }

private:
    // Has to be declared before m_writer, which writes through a pointer to it: members are built
    // in this order and destroyed in reverse.
    QByteArray m_bytes;
    QXmlStreamWriter m_writer;
};

QString number(qint32 value)
{
    return QString::number(value);
}

QString base64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// One element of an answer, as read.
struct Node {
    QString ns;
    QString name;
    QString text;
    QList<Node> children;

    // Looks at direct children of our namespace only and returns the first match, or null. The
    // pointer leads into this node's list, so it is good only while the tree exists and is not
    // changed.
    const Node* child(const QString& wanted) const
    {
        for (const Node& node : children)
            if (node.name == wanted && node.ns == OurNamespace)
                return &node;
        return nullptr;
    }
};

// The deepest value read from an answer is a meet's field, at level 5: Envelope, Body,
// ManagedMeetsResponse, meet, handle. A thirteenth level is refused, which also bounds the
// recursion when the tree is destroyed.
constexpr int MaxDepth = 12;

// Reads the whole document; false with the reason when it is no plain XML document. A document
// type declaration (the way to entities of one's own) is refused outright.
bool readTree(const QByteArray& bytes, Node& root, QString& why)
{
    QXmlStreamReader reader(bytes);
    // The path from the root to the current element. Appending a child may move its closed
    // siblings in memory, but never a node on this path, because those are the ancestors that own
    // the list; the stored pointers therefore stay valid.
    QList<Node*> open;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            why = u"the answer holds a document type declaration"_s;
            return false;
        // The entities predefined by XML do not come this way; the reader delivers them as
        // ordinary characters.
        case QXmlStreamReader::EntityReference:
            why = u"the answer uses an entity of its own"_s;
            return false;
        case QXmlStreamReader::StartElement: {
            if (open.size() >= MaxDepth) {
                why = u"the answer is nested too deeply"_s;
                return false;
            }
            Node* node = nullptr;
            if (open.isEmpty()) {
                if (haveRoot) {
                    why = u"the answer holds more than one document"_s;
                    return false;
                }
                haveRoot = true;
                node = &root;
            } else {
                open.last()->children.append(Node());
                node = &open.last()->children.last();
            }
            node->ns = reader.namespaceUri().toString();
            node->name = reader.name().toString();
            open.append(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        // One text may arrive in several pieces, so it is appended. Line breaks and indentation
        // between child elements are collected in the parent's text too.
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                open.last()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // The loop also ends at an error, with the tree filled up to that point, so root may be used
    // only when this function returns true.
    if (reader.hasError()) {
        why = u"the answer is not well-formed XML ("_s + reader.errorString() + u")"_s;
        return false;
    }
    if (!haveRoot) {
        why = u"the answer is empty"_s;
        return false;
    }
    return true;
}

// Starts from a fresh answer, so values already read, such as the first meets of a list, do not
// survive a later error.
template <typename Answer>
Answer malformed(const QString& why)
{
    Answer answer;
    answer.kind = ServiceAnswer::Kind::Malformed;
    answer.failure = u"The service's answer could not be read: "_s + why + u"."_s;
    return answer;
}

// The body element of ours the answer should hold, after the envelope, a fault and the
// service's acceptance are checked. On failure `answer` says why and nothing is returned.
template <typename Answer>
const Node* openAnswer(const QByteArray& bytes, ServiceCall call, Node& root, Answer& answer)
{
    // The element returned points into root, which is why the caller supplies root and must keep
    // it for as long as it reads from the result.
    QString why;
    if (!readTree(bytes, root, why)) {
        answer = malformed<Answer>(why);
        return nullptr;
    }
    if (root.ns != SoapNamespace || root.name != u"Envelope"_s) {
        answer = malformed<Answer>(u"it is no SOAP envelope"_s);
        return nullptr;
    }
    const Node* body = nullptr;
    // Other children of the envelope, such as a SOAP header, are passed over. If there were
    // several bodies, the last would count.
    for (const Node& node : root.children)
        if (node.ns == SoapNamespace && node.name == u"Body"_s)
            body = &node;
    if (!body || body->children.isEmpty()) {
        answer = malformed<Answer>(u"its envelope has no body"_s);
        return nullptr;
    }
    const Node& first = body->children.first();
    if (first.ns == SoapNamespace && first.name == u"Fault"_s) {
        QString code;
        QString text;
        // SOAP 1.1 leaves faultcode and faultstring without a namespace, so only their names are
        // compared; Node::child would not find them.
        for (const Node& node : first.children) {
            if (node.name == u"faultcode"_s)
                code = node.text.trimmed();
            else if (node.name == u"faultstring"_s)
                text = node.text.trimmed();
        }
        answer.kind = ServiceAnswer::Kind::Fault;
        answer.failure = u"The service reported a fault: "_s + (text.isEmpty() ? u"(no reason given)"_s : text)
                         + (code.isEmpty() ? QString() : u" ["_s + code + u"]"_s);
        return nullptr;
    }
    // For ServiceCall::MeetEntries the element must be MeetEntriesResponse in our namespace. An
    // answer to another call is malformed, even if well-formed in itself.
    if (first.ns != OurNamespace || first.name != callName(call) + u"Response"_s) {
        answer = malformed<Answer>(u"it does not answer "_s + callName(call));
        return nullptr;
    }
    // An absent element gives an empty flag and so ends as malformed below. Only the exact words
    // true and false count; "1" or "True" do not.
    const Node* accepted = first.child(u"accepted"_s);
    const QString flag = accepted ? accepted->text.trimmed() : QString();
    if (flag == u"false"_s) {
        const Node* reason = first.child(u"reason"_s);
        const QString text = reason ? reason->text.trimmed() : QString();
        answer.kind = ServiceAnswer::Kind::Refused;
        answer.failure = u"The service refused: "_s + (text.isEmpty() ? u"(no reason given)"_s : text);
        return nullptr;
    }
    if (flag != u"true"_s) {
        answer = malformed<Answer>(u"it says neither true nor false in accepted"_s);
        return nullptr;
    }
    // Set only after all checks have passed. The Read functions may still replace the whole answer
    // with a malformed one when a field is not usable.
    answer.kind = ServiceAnswer::Kind::Accepted;
    return &first;
}

// A handle of the service: digits only, 1..2147483647 (0 too when allowed).
bool readHandle(const Node* node, bool zeroAllowed, qint32& handle)
{
    if (!node)
        return false;
    const QString text = node->text.trimmed();
    // Ten digits are enough for 2147483647, and with at most ten the number cannot overflow the
    // 64-bit conversion below.
    if (text.isEmpty() || text.size() > 10)
        return false;
    // isDigit also accepts the digits of other scripts, hence the second test. Signs and inner
    // blanks fail here too.
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    // 2147483648 has ten digits and gets this far, but is one above the largest qint32 and is
    // refused. The caller's handle is written only on success.
    const qint64 value = text.toLongLong();
    if (value > std::numeric_limits<qint32>::max() || (value == 0 && !zeroAllowed))
        return false;
    handle = qint32(value);
    return true;
}

bool readBase64(const Node* node, QByteArray& bytes)
{
    if (!node)
        return false;
    // Characters beyond Latin-1 become question marks, which are not base64 and make the decoding
    // fail.
    QByteArray text = node->text.toLatin1();
    // Base64 may be wrapped over several lines. The strict decoding below would stop at such white
    // space, so it is taken out first.
    text = text.simplified().replace(' ', QByteArray());
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    bytes = *decoded;
    return true;
}

// An empty element means that no date is given and yields a null date with true, while an absent
// element or a text such as 2024-02-30 yields false.
bool readDate(const Node* node, QDate& date)
{
    if (!node)
        return false;
    const QString text = node->text.trimmed();
    if (text.isEmpty()) {
        date = QDate();
        return true;
    }
    date = QDate::fromString(text, Qt::ISODate);
    return date.isValid();
}

} // namespace

QString ServiceNamespace()
{
    return OurNamespace;
}

// The value keeps its double quotes inside the header. For a log-in it is the namespace, # and
// LogIn, all within one pair of quotes.
QByteArray SoapAction(ServiceCall call)
{
    return (u"\""_s + OurNamespace + u"#"_s + callName(call) + u"\""_s).toUtf8();
}

// The bytes returned hold the password as readable text; OnlineEntryClient::post overwrites them
// after sending.
QByteArray LogInRequest(const QString& userName, const QString& password)
{
    return Envelope(callName(ServiceCall::LogIn)).add(u"userName"_s, userName).add(u"password"_s, password).finish();
}

QByteArray ManagedMeetsRequest(const QString& token)
{
    return Envelope(callName(ServiceCall::ManagedMeets)).add(u"token"_s, token).finish();
}

QByteArray MeetEntriesRequest(const QString& token, qint32 meetHandle)
{
    return Envelope(callName(ServiceCall::MeetEntries))
        .add(u"token"_s, token)
        .add(u"meetHandle"_s, number(meetHandle))
        .finish();
}

namespace {

// The file travels as base64 because XML text cannot carry arbitrary bytes. That makes it about a
// third larger: 3000 bytes become 4000 characters.
QByteArray uploadRequest(ServiceCall call, const QString& token, qint32 meetHandle, const QString& fileName,
                         const QByteArray& file)
{
    return Envelope(callName(call))
        .add(u"token"_s, token)
        .add(u"meetHandle"_s, number(meetHandle))
        .add(u"fileName"_s, fileName)
        .add(u"file"_s, base64(file))
        .finish();
}

} // namespace

QByteArray UploadMeetEventsRequest(const QString& token, qint32 meetHandle, const QString& fileName,
                                   const QByteArray& file)
{
    return uploadRequest(ServiceCall::UploadMeetEvents, token, meetHandle, fileName, file);
}

QByteArray UploadResultsRequest(const QString& token, qint32 meetHandle, const QString& fileName,
                                const QByteArray& file)
{
    return uploadRequest(ServiceCall::UploadResults, token, meetHandle, fileName, file);
}

LogInAnswer ReadLogInAnswer(const QByteArray& bytes)
{
    LogInAnswer answer;
    Node root;
    const Node* response = openAnswer(bytes, ServiceCall::LogIn, root, answer);
    if (!response)
        return answer;
    const Node* token = response->child(u"token"_s);
    // An empty token must not pass as a success, because the client takes a non-empty token as the
    // sign of being logged in. The length is measured before trimming, so surrounding blanks count
    // towards the 4096.
    if (!token || token->text.trimmed().isEmpty() || token->text.size() > 4096)
        return malformed<LogInAnswer>(u"it holds no session token"_s);
    answer.token = token->text.trimmed();
    return answer;
}

ManagedMeetsAnswer ReadManagedMeetsAnswer(const QByteArray& bytes)
{
    ManagedMeetsAnswer answer;
    Node root;
    const Node* response = openAnswer(bytes, ServiceCall::ManagedMeets, root, answer);
    if (!response)
        return answer;
    for (const Node& node : response->children) {
        // Skips the accepted element, which is a sibling of the meets, and anything else that is
        // not a meet.
        if (node.ns != OurNamespace || node.name != u"meet"_s)
            continue;
        ManagedMeet meet;
        // Counted from 1 for the message: with two meets already taken, a bad one is reported as
        // meet 3. One unusable meet rejects the whole list.
        const int row = int(answer.meets.size()) + 1;
        const QString where = u"meet "_s + QString::number(row) + u" "_s;
        // Zero is refused here because an upload to handle 0 asks for a new meet. The unpublished
        // handle may be zero.
        if (!readHandle(node.child(u"handle"_s), false, meet.handle))
            return malformed<ManagedMeetsAnswer>(where + u"has no usable handle"_s);
        if (!readHandle(node.child(u"unpublishedHandle"_s), true, meet.unpublishedHandle))
            return malformed<ManagedMeetsAnswer>(where + u"has no usable unpublished handle"_s);
        const Node* name = node.child(u"name"_s);
        const Node* sport = node.child(u"sport"_s);
        // The name is measured with its surrounding blanks, the sport below without them. A sport
        // may be empty, a name may not.
        if (!name || name->text.trimmed().isEmpty() || name->text.size() > 200)
            return malformed<ManagedMeetsAnswer>(where + u"has no usable name"_s);
        if (!sport || sport->text.trimmed().size() > 10)
            return malformed<ManagedMeetsAnswer>(where + u"has a sport longer than 10 characters"_s);
        if (!readDate(node.child(u"startDate"_s), meet.start) || !readDate(node.child(u"endDate"_s), meet.end))
            return malformed<ManagedMeetsAnswer>(where + u"has a date that is not one"_s);
        const Node* divisions = node.child(u"needsDivisions"_s);
        const QString flag = divisions ? divisions->text.trimmed() : QString();
        if (flag != u"0"_s && flag != u"1"_s)
            return malformed<ManagedMeetsAnswer>(where + u"says neither 0 nor 1 in needsDivisions"_s);
        meet.name = name->text.trimmed();
        meet.sport = sport->text.trimmed();
        // The flag is known to be "0" or "1" here, so the conversion cannot fail.
        meet.needsDivisions = flag.toInt();
        answer.meets.append(meet);
    }
    return answer;
}

MeetEntriesAnswer ReadMeetEntriesAnswer(const QByteArray& bytes)
{
    MeetEntriesAnswer answer;
    Node root;
    const Node* response = openAnswer(bytes, ServiceCall::MeetEntries, root, answer);
    if (!response)
        return answer;
    // An absent entries element fails in the same way as bad base64. The decoded bytes are left in
    // their own encoding; DownloadedEntryLines turns them into text.
    if (!readBase64(response->child(u"entries"_s), answer.entries))
        return malformed<MeetEntriesAnswer>(u"its entries are not base64"_s);
    return answer;
}

UploadAnswer ReadUploadMeetEventsAnswer(const QByteArray& bytes)
{
    UploadAnswer answer;
    Node root;
    const Node* response = openAnswer(bytes, ServiceCall::UploadMeetEvents, root, answer);
    if (!response)
        return answer;
    // The same rule as in the meet list: the meet handle must be positive, the unpublished one may
    // be 0.
    if (!readHandle(response->child(u"meetHandle"_s), false, answer.meetHandle)
        || !readHandle(response->child(u"unpublishedHandle"_s), true, answer.unpublishedHandle))
        return malformed<UploadAnswer>(u"its meet handles are not usable"_s);
    return answer;
}

UploadAnswer ReadUploadResultsAnswer(const QByteArray& bytes)
{
    UploadAnswer answer;
    Node root;
    // The returned element is not needed, because this answer has no fields of its own to read;
    // openAnswer has already put the outcome into answer.
    openAnswer(bytes, ServiceCall::UploadResults, root, answer);
    return answer;
}

QByteArray LogInResponse(bool accepted, const QString& tokenOrReason)
{
    Envelope envelope(callName(ServiceCall::LogIn) + u"Response"_s);
    envelope.add(u"accepted"_s, accepted ? u"true"_s : u"false"_s);
    // One parameter serves both cases: the text is written as the token on acceptance and as the
    // reason on refusal, matching what ReadLogInAnswer and openAnswer look for.
    envelope.add(accepted ? u"token"_s : u"reason"_s, tokenOrReason);
    return envelope.finish();
}

// Writes the fields that ReadManagedMeetsAnswer requires. A null date becomes an empty element,
// which readDate turns back into a null date.
QByteArray ManagedMeetsResponse(const QList<ManagedMeet>& meets)
{
    Envelope envelope(callName(ServiceCall::ManagedMeets) + u"Response"_s);
    envelope.add(u"accepted"_s, u"true"_s);
    for (const ManagedMeet& meet : meets) {
        envelope.open(u"meet"_s);
        envelope.add(u"handle"_s, number(meet.handle))
            .add(u"unpublishedHandle"_s, number(meet.unpublishedHandle))
            .add(u"name"_s, meet.name)
            .add(u"startDate"_s, meet.start.toString(Qt::ISODate))
            .add(u"endDate"_s, meet.end.toString(Qt::ISODate))
            .add(u"sport"_s, meet.sport)
            .add(u"needsDivisions"_s, number(meet.needsDivisions));
        envelope.close();
    }
    return envelope.finish();
}

QByteArray MeetEntriesResponse(const QByteArray& entries)
{
    return Envelope(callName(ServiceCall::MeetEntries) + u"Response"_s)
        .add(u"accepted"_s, u"true"_s)
        .add(u"entries"_s, base64(entries))
        .finish();
}

QByteArray UploadResponse(ServiceCall call, bool accepted, const QString& reason, qint32 meetHandle,
                          qint32 unpublishedHandle)
{
    Envelope envelope(callName(call) + u"Response"_s);
    envelope.add(u"accepted"_s, accepted ? u"true"_s : u"false"_s);
    if (!reason.isEmpty())
        envelope.add(u"reason"_s, reason);
    // The handles are written for a refused upload as well, but openAnswer stops at the refusal,
    // so the client does not read them.
    if (call == ServiceCall::UploadMeetEvents)
        envelope.add(u"meetHandle"_s, number(meetHandle)).add(u"unpublishedHandle"_s, number(unpublishedHandle));
    return envelope.finish();
}

// Works for any call, because openAnswer reads accepted and reason before the fields of a
// particular call matter.
QByteArray RefusalResponse(ServiceCall call, const QString& reason)
{
    return Envelope(callName(call) + u"Response"_s)
        .add(u"accepted"_s, u"false"_s)
        .add(u"reason"_s, reason)
        .finish();
}

QByteArray FaultResponse(const QString& code, const QString& text)
{
    QByteArray bytes;
    // Envelope is not used here, since it would put an element of our namespace into the body,
    // while a fault belongs to the SOAP namespace and its two texts to none.
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    writer.writeNamespace(SoapNamespace, u"soap"_s);
    writer.writeStartElement(SoapNamespace, u"Envelope"_s);
    writer.writeStartElement(SoapNamespace, u"Body"_s);
    writer.writeStartElement(SoapNamespace, u"Fault"_s);
    writer.writeTextElement(u"faultcode"_s, code);
    writer.writeTextElement(u"faultstring"_s, text);
    writer.writeEndDocument();
    return bytes;
}

QString ServiceRequest::parameter(const QString& name) const
{
    // The first parameter of that name wins. An absent one and an empty one both give an empty
    // text, so the caller cannot tell them apart.
    for (const auto& [key, value] : parameters)
        if (key == name)
            return value;
    return {};
}

bool ReadServiceRequest(const QByteArray& bytes, ServiceRequest& read)
{
    Node root;
    QString why;
    // The reason from readTree is dropped: the caller learns only that the bytes are no request.
    // On false, read is left as it was.
    if (!readTree(bytes, root, why) || root.ns != SoapNamespace || root.name != u"Envelope"_s)
        return false;
    for (const Node& body : root.children) {
        if (body.ns != SoapNamespace || body.name != u"Body"_s || body.children.isEmpty())
            continue;
        // Only the first element of a body is considered. If it is no known call, the search goes
        // on with the next body, if there is one.
        const Node& call = body.children.first();
        for (const ServiceCall candidate : {ServiceCall::LogIn, ServiceCall::ManagedMeets, ServiceCall::MeetEntries,
                                            ServiceCall::UploadMeetEvents, ServiceCall::UploadResults}) {
            if (call.ns == OurNamespace && call.name == callName(candidate)) {
                read.call = candidate;
                // Emptied first so that a ServiceRequest used again does not keep the parameters
                // of the previous call.
                read.parameters.clear();
                // Parameters keep their order and their text untrimmed, so blanks at the ends of a
                // password are preserved.
                for (const Node& parameter : call.children)
                    read.parameters.append({parameter.name, parameter.text});
                return true;
            }
        }
    }
    return false;
}

} // namespace velmora::interchange::online
