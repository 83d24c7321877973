/*
 * Gathers helpers that look up codes, read the database, shape text and inspect the workstation's
 * network. The lookup runs a query on one shared client dataset and copies the first row into the
 * target controls, through their data link when they have one. The static helpers do not touch
 * that dataset; those that read the database take a connection, or the main one when given null. A
 * single global pointer leads to the form, set by its constructor and cleared by its destructor.
 */
#include "fFuncao.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QRegularExpression>

TfrmFuncoes* frmFuncoes = nullptr;

TfrmFuncoes* Funcoes()
{
    // The result of new is not stored here because the constructor puts the form into frmFuncoes
    // itself.
    if (!frmFuncoes) new TfrmFuncoes;
    return frmFuncoes;
}

REGISTRA_CLASSE(TfrmFuncoes);

namespace {

// Gives the main connection or throws DbError, so callers need no null or closed test of their
// own.
DbConnection& conexaoPrincipal()
{
    if (!dmConexao || !dmConexao->SQLConexao.isOpen())
        throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    return dmConexao->SQLConexao;
}

// Hourglass for a block; restored however the block ends.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// The window the edit belongs to: its base form, else the active window.
QWidget* janelaAtiva(QWidget* edit)
{
    // The search starts at the edit itself and climbs its parents, so the nearest base form wins.
    for (QWidget* w = edit; w; w = w->parentWidget())
        if (qobject_cast<TfrmCustomBase*>(w)) return w;
    return QApplication::activeWindow();
}

// Finds the label whose buddy is the edit; its text names the field in the lookup's message.
QLabel* rotuloDe(QWidget* janela, QWidget* edit)
{
    if (!janela) return nullptr;
    for (QLabel* l : janela->findChildren<QLabel*>())
        if (l->buddy() == edit) return l;
    return nullptr;
}

void limpa(QWidget* alvo)
{
    if (TFieldDataLink* link = DataBinding::linkOf(alvo)) {
        TClientDataSet* ds = link->DataSet();
        // A record being edited loses the value; a browsed one only its display.
        if (ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert)) {
            // Writing null through the link clears the field in the record, not just the text on
            // the screen.
            link->Write(QVariant());
            Q_EMIT link->dataChanged();   // a write of ours: the control shows it too
            return;
        }
    }
    if (auto* e = qobject_cast<QLineEdit*>(alvo)) e->clear();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(alvo)) m->clear();
    else if (auto* l = qobject_cast<QLabel*>(alvo)) l->clear();
}

// A linked control gets the raw value, so the field keeps its type; a plain one gets the text
// form.
void escreve(QWidget* alvo, const QVariant& valor, const QString& texto)
{
    if (TFieldDataLink* link = DataBinding::linkOf(alvo)) {
        link->Write(valor);
        Q_EMIT link->dataChanged();
        return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(alvo)) e->setText(texto);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(alvo)) m->setPlainText(texto);
    else if (auto* l = qobject_cast<QLabel*>(alvo)) l->setText(texto);
}

} // namespace

TfrmFuncoes::TfrmFuncoes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFuncoes"));
    setWindowTitle(QStringLiteral("Funções Gerais do sistema (Antiga)"));
    cdsConsulta = new TClientDataSet(this, QStringLiteral("cdsConsulta"));
    frmFuncoes = this;
}

TfrmFuncoes::~TfrmFuncoes()
{
    // A later instance may have taken over the pointer, and then it must stay.
    if (frmFuncoes == this) frmFuncoes = nullptr;
}

// The connection is checked before the previous result is closed, so a closed connection throws
// and leaves that result alone. On success the dataset stays open, since BuscaPorCodigo reads its
// fields afterwards.
bool TfrmFuncoes::Consulta(const QString& sql)
{
    cdsConsulta->SetConnection(&conexaoPrincipal());
    cdsConsulta->Close();
    cdsConsulta->CommandText = sql;
    cdsConsulta->Open();
    return !cdsConsulta->IsEmpty();
}

void TfrmFuncoes::BuscaPorCodigo(const QString& sql, QLineEdit* edit, std::initializer_list<QWidget*> alvos)
{
    BuscaPorCodigo(sql, edit, QList<QWidget*>(alvos));
}

// An unchanged code ends the lookup without a query, an empty one clears the targets, and a code
// without a row clears them, warns and keeps the user in the edit. Otherwise the first row fills
// the targets.
void TfrmFuncoes::BuscaPorCodigo(const QString& sql, QLineEdit* edit, const QList<QWidget*>& alvos)
{
    if (!edit) return;
    // 1.
    QWidget* janela = janelaAtiva(edit);
    if (!janela) return;
    // The old text is known just for windows derived from TfrmCustomBase; in other windows the
    // lookup runs each time.
    if (auto* base = qobject_cast<TfrmCustomBase*>(janela); base && edit->text() == base->ValorAnterior) return;
    // 2.
    CursorEspera cursor;
    // 3.
    if (edit->text().isEmpty()) {
        for (QWidget* a : alvos)
            if (a) limpa(a);
        return;
    }
    // 4.
    if (!Consulta(sql)) {
        for (QWidget* a : alvos)
            if (a) limpa(a);
        // The message needs a caption, so an edit without a buddy label gets its targets cleared
        // and the focus back without one.
        if (QLabel* rotulo = rotuloDe(janela, edit)) {
            QString titulo = rotulo->text();
            // Drops the mnemonic mark and keeps one of a doubled pair: "&Nome" gives "Nome" and "A
            // && B" gives "A & B".
            titulo.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"),
                             QStringLiteral("Nenhum registro encontrado para %1.").arg(titulo));
        }
        edit->setFocus();
        return;
    }
    // 5.
    for (int i = 0; i < alvos.size() && i < cdsConsulta->FieldCount(); ++i) {
        QWidget* a = alvos[i];
        const TField* f = cdsConsulta->Fields()[size_t(i)].get();
        // A null target skips its column and the next target still takes the next column. A null
        // field leaves its target as it was.
        if (!a || f->IsNull()) continue;
        escreve(a, f->Value(), f->AsString());
    }
}

// With the generator at 41, both forms return 42, but incrementing leaves it at 42 while the other
// leaves it at 41. The second reserves nothing: another session may draw the same number first.
qint64 TfrmFuncoes::ValorGeneratorAux(DbConnection* conexao, const QString& tabela, bool incrementa)
{
    DbConnection& c = conexao ? *conexao : conexaoPrincipal();
    const QString gen = TFuncaoGeral::IdentificadorSQL(QStringLiteral("GEN_") + tabela.trimmed());
    const QString sql = incrementa ? QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(gen)
                                   : QStringLiteral("SELECT GEN_ID(%1, 0) + 1 FROM RDB$DATABASE").arg(gen);
    auto tr = c.startTransaction();
    const QVariant v = tr->selectValue(sql);
    tr->commit();
    return v.toLongLong();
}

QString TfrmFuncoes::LeConfig(DbConnection* conexao, const QString& coluna)
{
    DbConnection& c = conexao ? *conexao : conexaoPrincipal();
    const QString sql = QStringLiteral("SELECT %1 FROM CONFIG").arg(TFuncaoGeral::IdentificadorSQL(coluna.trimmed()));
    auto tr = c.startReadTransaction();
    DbStatement st(*tr, sql);
    st.open();
    QString r;
    // One row is read, whatever CONFIG holds. A null value gives the same empty text as a missing
    // row.
    if (st.fetch() && !st.columns().isEmpty()) {
        const QVariant v = st.value(0);
        if (!v.isNull()) r = v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                            : v.toString();
    }
    st.closeCursor();
    tr->commit();
    return r;
}

bool TfrmFuncoes::CaractereIdentificador(const QString& c)
{
    // Exactly one ASCII letter, digit or underscore passes; accented letters and the empty text do
    // not.
    if (c.size() != 1) return false;
    const char16_t u = c.at(0).unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
}

QString TfrmFuncoes::TabelaDoSQL(const QString& sql)
{
    const QString s = sql.toUpper();
    const qsizetype p = s.indexOf(QLatin1String("FROM"));
    // In "select * from clientes" FROM stands at 9, the scan starts at 13, skips the blank and
    // collects "CLIENTES". A text that begins with FROM gives an empty name, like one without it.
    if (p <= 0) return QString();
    qsizetype i = p + 4;
    while (i < s.size() && !CaractereIdentificador(s.mid(i, 1))) ++i;
    QString nome;
    while (i < s.size() && CaractereIdentificador(s.mid(i, 1))) nome += s.at(i++);
    return nome.trimmed().toUpper();
}

// "1.234,5" with fill "0", size 8, "S" and lado 2 loses its marks to become "12345", lacks 3
// characters and gives "00012345".
QString TfrmFuncoes::CompletaTexto(const QString& texto, const QString& preenche, int tamanho,
                                   const QString& tiraPontos, int lado)
{
    const QString enche = preenche.isEmpty() ? QStringLiteral(" ") : preenche;
    QString t = texto;
    if (tiraPontos == QLatin1String("S")) t.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    // A text already long enough is returned whole, never cut.
    if (t.size() >= tamanho) return t;
    // The count is in missing characters, so the result has exactly the wanted size when the fill
    // is one character long.
    const QString fill = enche.repeated(tamanho - int(t.size()));
    return lado == 2 ? fill + t : t + fill;
}

QString TfrmFuncoes::TiraAcentos(const QString& texto)
{
    QString s = TFuncaoGeral::RemoveAcentos(texto);
    s.replace(QChar(0x00F4), QLatin1Char('o'));   // ô
    return s;
}

QString TfrmFuncoes::IPLocal(bool comNome)
{
    const QString host = QHostInfo::localHostName();
    QString ip;
    // The name lookup blocks the calling thread until it ends. When no IPv4 address comes back, ip
    // stays empty.
    for (const QHostAddress& a : QHostInfo::fromName(host).addresses()) {
        bool ok = false;
        const quint32 v = a.toIPv4Address(&ok);
        if (!ok) continue;
        // The 32-bit number holds the first part in its top byte, so the shifts go from 24 down to
        // 0.
        ip = QString::asprintf("%d.%d.%d.%d", int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
        break;
    }
    return comNome ? ip + QLatin1Char(' ') + host : ip;
}

// No host is contacted: the answer comes from the interface list alone, and one active interface
// with an address is enough.
bool TfrmFuncoes::ConectadoInternet()
{
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning) || (f & QNetworkInterface::IsLoopBack))
            continue;
        if (!i.addressEntries().isEmpty()) return true;
    }
    return false;
}
