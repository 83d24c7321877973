/*
 * Gives the exam windows their common look-ups and field builders. The look-ups return codes and
 * names as text, with an empty text for no result or no choice, so callers test isEmpty() before
 * they touch their edits. The builders create named child widgets with validator, mask or focus
 * policy already set, and the caption helpers turn a visible label into an accessible name.
 */
#include "UExamesPesquisa.h"

#include "Db.h"
#include "UDMConexao.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace ExamesPesquisa {

// The distinct keeps a professional with several physician activities to one line. The columns are
// COD and NOME because Escolhe asks for those names.
const char* const kSqlMedicos =
    "select distinct f.COD, f.NOME from FUNCIONARIOS f join FUNCESP e on e.CODFUNC = f.COD "
    "join CBO c on c.CODIGO = e.CBO where c.MEDICO = 1 order by f.NOME";

// A number too long for 64 bits fails the conversion and returns empty, like a blank. Unlike
// ExamesCad::Nome, no DbError is caught here.
QString Nome(const QString& sql, const QString& codigo)
{
    bool ok = false;
    const qint64 c = codigo.trimmed().toLongLong(&ok);
    if (!ok || !dmConexao) return QString();
    return dmConexao->SQLConexao.selectValue(sql, {c}).toString();
}

// Statements with other column names must alias them to COD and NOME.
QString Escolhe(const QString& titulo, const QString& sql, const QString& tituloNome, int larguraNome)
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QString::fromUtf8("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), tituloNome, QStringLiteral("E"), larguraNome);
    return p->Pesquisa(titulo, QStringLiteral("COD"), QStringLiteral("NOME"), sql, false);
}

QString Paciente(QWidget* parent, const QString& filtroAdicional)
{
    QString codigo;
    TfrmPesquisaPacientes pesquisa(parent);
    pesquisa.FiltroAdicional = filtroAdicional;
    pesquisa.Pesquisa(codigo);
    return codigo;
}

} // namespace ExamesPesquisa

namespace ExamesCampos {

QLineEdit* Codigo(QWidget* pai, const char* nome, QObject* filtro)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    e->setMaximumWidth(90);
    if (filtro) e->installEventFilter(filtro);
    return e;
}

QLineEdit* Leitura(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    return e;
}

QLineEdit* Data(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

QLineEdit* Lista(QWidget* pai, const char* nome, QObject* filtro)
{
    auto* e = componente<QLineEdit>(pai, nome);
    ListaCodigos::Prepara(e);
    e->setEnabled(false);
    e->installEventFilter(filtro);
    return e;
}

QToolButton* BotaoPesquisa(QWidget* pai, const char* nome, const QString& dica)
{
    auto* b = botao<QToolButton>(pai, nome, QStringLiteral("..."));
    b->setToolTip(dica);
    // Without focus on click, the field beside the button keeps it and does not emit
    // editingFinished before the search opens.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString Falado(const QString& legenda)
{
    QString t = legenda;
    t.remove(QLatin1Char('&'));
    // Outer blanks go first, or they would hide the colon: "&Local: " becomes "Local:" and then
    // "Local".
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t.trimmed();
}

QString NomeDaLista(const QString& legenda) { return Falado(legenda) + QStringLiteral(" (códigos)"); }

void NomeiaBotao(QToolButton* botao, const QString& legenda)
{
    // "Tipo Exame" -> "tipo exame"; "FAA" stays.
    QStringList palavras = Falado(legenda).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A single capital is lowered too, as it cannot be told from an ordinary word.
    for (QString& p : palavras)
        if (!(p.size() > 1 && p == p.toUpper() && p != p.toLower())) p = p.toLower();
    const QString objeto = palavras.join(QLatin1Char(' '));
    const QString t = botao->text().trimmed();
    if (t == QLatin1String("+")) botao->setAccessibleName(QStringLiteral("Incluir ") + objeto);
    else botao->setAccessibleName(QStringLiteral("Pesquisar ") + objeto);
}

} // namespace ExamesCampos
