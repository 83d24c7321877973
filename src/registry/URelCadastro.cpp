/*
 * Gives report windows their list filters, the SQL condition each filter stands for, and the rows
 * of sub-lists. CriaFiltro builds and wires a filter, Pesquisa adds codes to its edit, and
 * Condicao turns the text into SQL when the report is run. The controls keep referring to the
 * TFiltroLista they were made from, so it must outlive them. TSubLista is separate: it keeps one
 * statement open for the whole report and reads it again for each key.
 */
#include "URelCadastro.h"

#include "Db.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "fCustomRel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace RelCadastro {

namespace {

// Key and focus handling of a list edit.
class TFiltroEventos : public QObject {
public:
    // The edit is the parent and deletes this object with itself; the filter is only pointed to,
    // not owned.
    TFiltroEventos(QLineEdit* edit, TFiltroLista* filtro) : QObject(edit), m_filtro(filtro) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_F2) {
                Pesquisa(*m_filtro);
                return true;
            }
            // Swallows printable characters other than digits, comma and dash. Keys such as
            // Backspace or the arrows give no printable text and pass.
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit() && t.at(0) != QLatin1Char(',')
                && t.at(0) != QLatin1Char('-'))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Tidied on leaving, and again in Condicao for the case where the report is started
            // without the edit losing focus.
            TFuncaoGeral::AjustaVirgulas(edit);
        }
        return false;
    }

private:
    TFiltroLista* m_filtro;
};

const QString kMarcador = QStringLiteral("CAMPO_DO_FILTRO");

} // namespace

// The connections below hold f by reference. Keep it as a member of the window, for instance, and
// not in a container that may move its items.
void CriaFiltro(QWidget* parent, QGridLayout* grade, int linha, TFiltroLista& f, const char* nomeCheck,
                const QString& legenda, const char* nomeEdit, const char* nomeBotao)
{
    f.check = botao<QCheckBox>(parent, nomeCheck, legenda);
    f.edit = componente<QLineEdit>(parent, nomeEdit);
    f.edit->setAccessibleName(QString(legenda).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    f.botao = botao<QToolButton>(parent, nomeBotao, QStringLiteral("..."));
    // The cursor stays in the edit when the button is clicked, so the click does not set off the
    // tidying done on leaving.
    f.botao->setFocusPolicy(Qt::NoFocus);
    f.botao->setToolTip(QStringLiteral("Pesquisar (F2)"));
    f.botao->setAccessibleName(QStringLiteral("Pesquisar ") + f.edit->accessibleName().trimmed().toLower());
    grade->addWidget(f.check, linha, 0);
    grade->addWidget(f.edit, linha, 1);
    grade->addWidget(f.botao, linha, 2);
    // Sets the first state by hand, as toggled is sent only when the check box changes.
    TFuncaoGeral::HabilitaEdit(f.check, f.edit);
    QObject::connect(f.check, &QCheckBox::toggled, f.edit, [&f] { TFuncaoGeral::HabilitaEdit(f.check, f.edit); });
    QObject::connect(f.botao, &QToolButton::clicked, f.edit, [&f] { Pesquisa(f); });
    f.edit->installEventFilter(new TFiltroEventos(f.edit, &f));
    // A paste keeps what typing would: digits, "," and "-".
    ListaCodigos::FiltraEdicao(f.edit, [](const QString& t) { return ListaCodigos::Filtra(t); });
}

void Pesquisa(TFiltroLista& f)
{
    // F2 and the button both end up here, so this one test keeps an unchecked filter from
    // searching.
    if (!f.check || !f.check->isChecked()) return;
    // A search of the filter's own takes precedence; the statement and the column settings are
    // then not used.
    if (f.pesquisa) {
        f.pesquisa();
        return;
    }
    if (f.sql.isEmpty()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(f.campoCodigo, QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(f.campoNome, f.tituloNome, QString(), f.larguraNome);
    const QString codigo = pesquisa.Pesquisa(f.titulo, f.campoCodigo, f.campoNome, f.sql, false);
    if (codigo.isEmpty()) return;
    if (f.substitui)
        f.edit->setText(codigo);
    else
        TFuncaoConfig::AcrescentaRetornoPesquisa(f.edit, codigo);
}

void UsaPesquisaPacientes(TFiltroLista& f)
{
    // Captures the filter by reference, so it must still exist when the search runs.
    f.pesquisa = [&f] {
        QString codigo;
        PesquisaPacientes()->Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(f.edit, codigo);
    };
}

QString Condicao(const TFiltroLista& f, const QString& expressao)
{
    if (!f.check || !f.check->isChecked()) return QString();
    TFuncaoGeral::AjustaVirgulas(f.edit);
    // The list is checked item by item against a plain name, which then
    // gives way to the expression.
    QString lista = TFuncaoGeral::FiltroLista(kMarcador, f.edit->text(), false);
    // A checked filter with nothing in its list adds no condition, and the report is not limited
    // by it.
    if (lista.trimmed().isEmpty()) return QString();
    lista.replace(kMarcador, expressao);
    return QStringLiteral("AND ( ") + lista + QStringLiteral(") ");
}

// Members are destroyed in reverse order, so the statement goes before the transaction it was
// prepared in.
struct TSubLista::Dados {
    std::unique_ptr<DbTransaction> tr;
    std::unique_ptr<DbStatement> st;
    QStringList campos;
    QString vazio;
};

TSubLista::TSubLista(const QString& sql, QString vazio) : d(std::make_unique<Dados>())
{
    d->vazio = std::move(vazio);
    d->tr = dmConexao->SQLConexao.startReadTransaction();
    d->st = std::make_unique<DbStatement>(*d->tr, sql);
    // Names are taken at preparation, so they are known even when a key finds no rows.
    for (const DbColumn& c : d->st->columns()) d->campos << c.name;
}

TSubLista::~TSubLista()
{
    // The statement is released first, because it belongs to the transaction that is ended next.
    d->st.reset();
    if (d->tr && d->tr->isActive()) d->tr->commit();
}

std::unique_ptr<TReportSource> TSubLista::Linhas(const QVariant& chave)
{
    QVector<QVariantList> linhas;
    // Every parameter gets the same key, so a statement may use it in several places, as in the
    // parts of a union.
    for (int i = 0; i < d->st->paramCount(); ++i) d->st->bind(i, chave);
    d->st->open();
    while (d->st->fetch()) linhas << d->st->row();
    // Closing the cursor leaves the statement prepared, ready for the next key.
    d->st->closeCursor();
    // With three columns and the text "none", the single row is "none", null, null. When vazio is
    // empty the source simply has no rows.
    if (linhas.isEmpty() && !d->vazio.isEmpty()) {
        QVariantList l;
        for (int i = 0; i < d->campos.size(); ++i) l << QVariant();
        l[0] = d->vazio;
        linhas << l;
    }
    // The source owns its rows, so it stays valid when the next key is read.
    return std::make_unique<TLinhasSource>(d->campos, linhas);
}

void Cabecalho(TfrmCustomRel& rel, const QString& titulo, const QString& pagina)
{
    rel.qrlTituloRel->Text = titulo;
    rel.qrsData->Text = QStringLiteral("Data: [DATE]");
    rel.expPagina->Text = pagina + QStringLiteral("[PAGE]");
}

} // namespace RelCadastro
