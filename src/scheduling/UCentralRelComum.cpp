/*
 * Provides the pieces from which the referral centre's report windows are put together, as free
 * functions that keep no state between calls. A list edit follows its check box, and the lookups
 * return at once while that box is off. For printing, Cabecalho fills the page header, Periodo
 * adds the date condition together with its two parameters, and Imprime runs the statement and
 * previews the result. Columns get their layout names by position, so campos must follow the order
 * of the select.
 */
#include "UCentralRelComum.h"

#include "Abort.h"
#include "Db.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UCentral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UPesquisa_Montagem.h"
#include "URelatorioSelect.h"
#include "fCustomRel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace CentralRel {

QLineEdit* Data(QWidget* pai, const char* nome, QObject* filtro)
{
    auto* e = componente<QLineEdit>(pai, nome);
    // The mask checks for digits, not for a real date: 31/02/2024 fits it. An untouched edit
    // returns "//" as its text, not an empty string, so test the date and not isEmpty().
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(90);
    if (filtro) e->installEventFilter(filtro);
    return e;
}

QLineEdit* Lista(QWidget* pai, const char* nome, QCheckBox* check, QObject* filtro, bool soCodigos)
{
    auto* e = componente<QLineEdit>(pai, nome);
    if (soCodigos) ListaCodigos::Prepara(e);
    // The edit starts disabled and toggled fires only on a change, so create the list before its
    // box is ticked; otherwise the edit stays off under a ticked box.
    e->setEnabled(false);
    if (filtro) e->installEventFilter(filtro);
    // Using the edit as context ends the connection when the edit is destroyed, so the lambda
    // cannot run on a deleted widget.
    QObject::connect(check, &QCheckBox::toggled, e, [check, e] { TFuncaoGeral::HabilitaEdit(check, e); });
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] { TFuncaoGeral::AjustaVirgulas(e); });
    return e;
}

void LinhasPeriodo(QGridLayout* grade, QWidget* pai, QLineEdit* inicial, QLineEdit* final)
{
    grade->addWidget(rotulo(QStringLiteral("Data Inicial:"), inicial, pai), 0, 0);
    grade->addWidget(inicial, 0, 1);
    grade->addWidget(rotulo(QStringLiteral("Data Final:"), final, pai), 1, 0);
    grade->addWidget(final, 1, 1);
}

void LinhasLista(QGridLayout* grade, int linha, std::initializer_list<TLinhaLista> listas, int colunas)
{
    for (auto [check, edit, botao] : listas) {
        botao->setFocusPolicy(Qt::NoFocus);
        // A name the window has already given is kept; otherwise it is derived from the caption of
        // the box.
        if (edit->accessibleName().isEmpty()) edit->setAccessibleName(Central::NomeDaLista(check->text()));
        Central::NomeiaBotoes(check->text(), {botao});
        grade->addWidget(check, linha, 0);
        // The edit covers columns 1 to colunas and the button comes next: with the default 2, the
        // edit takes columns 1 and 2 and the button column 3. The row number advances in the last
        // call, after the three widgets have used it.
        grade->addWidget(edit, linha, 1, 1, colunas);
        grade->addWidget(botao, linha++, 1 + colunas);
    }
}

bool TeclaPesquisa(QObject* watched, QEvent* event, std::initializer_list<std::pair<QObject*, QToolButton*>> botoes)
{
    // The event type must be tested first, because the cast is valid for key events only.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F2) return false;
    for (const auto& [edit, botao] : botoes) {
        if (watched != edit) continue;
        botao->click();
        // F2 is consumed even when the lookup returns at once because its box is off.
        return true;
    }
    return false;
}

void LigaImpressao(QPushButton* botao, const std::function<void()>& imprime)
{
    // The function is copied into the connection, so the caller may pass a temporary. Only EAbort
    // is caught; any other exception leaves the handler.
    QObject::connect(botao, &QPushButton::clicked, botao, [imprime] {
        try {
            imprime();
        } catch (const EAbort&) {
        }
    });
}

void PesquisaPaciente(QCheckBox* check, QLineEdit* lista)
{
    if (!check->isChecked()) return;
    TfrmPesquisaPacientes pesquisa;
    QString codigo;
    pesquisa.Pesquisa(codigo);
    // A blank code, as left when nothing is chosen, leaves the list unchanged.
    if (!codigo.trimmed().isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(lista, codigo.trimmed());
}

namespace {
// Shared by the lookups that need just a code and a name. The statement must return columns called
// Cod and Nome, since the search refers to them by those names; nome is handed to the search and
// coluna heads the second column.
void pesquisa(QCheckBox* check, QLineEdit* lista, const QString& nome, const QString& sql, const QString& coluna)
{
    if (!check->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), coluna, QString(), 280);
    const QString c = p.Pesquisa(nome, QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false).trimmed();
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(lista, c);
}
} // namespace

void PesquisaTipo(QCheckBox* check, QLineEdit* lista, const QString& nome)
{
    pesquisa(check, lista, nome, QStringLiteral("Select Cod, Nome from CentralTipo order by nome"),
             QStringLiteral("Nome do Exame / Consulta"));
}

void PesquisaConvenio(QCheckBox* check, QLineEdit* lista)
{
    pesquisa(check, lista, QStringLiteral("Convênio"), QStringLiteral("Select Cod, Nome from centralconvenios order by nome"),
             QStringLiteral("Nome do Convênio"));
}

void PesquisaLocalNome(QCheckBox* check, QLineEdit* lista)
{
    pesquisa(check, lista, QStringLiteral("Local"), QStringLiteral("Select Cod, Nome from centrallocal order by nome"),
             QStringLiteral("Nome do Local"));
}

void PesquisaLocal(QCheckBox* check, QLineEdit* lista)
{
    if (!check->isChecked()) return;
    // Without the data module the upper-case flag is passed as false.
    TPesq_Monta::Pesquisa(QStringLiteral("frmCentralLocal"), QStringLiteral("spbtnPesqLocal"),
                          dmConexao && dmConexao->LetraMaiuscula, lista, check);
}

void PesquisaMedico(QCheckBox* check, QLineEdit* lista)
{
    pesquisa(check, lista, QStringLiteral("Médico"), QStringLiteral("Select Cod, Nome from Funcionarios order by nome"),
             QStringLiteral("Nome do Médico"));
}

TReportItem* Cabecalho(TReport& r, qreal largura)
{
    const TBrasaoSessao brasao = BrasaoSessao();
    TReportBand& c = r.PageHeader(26);
    if (!brasao.Figura.isNull()) c.AddPicture(0, 0, 18, 18, brasao.Figura);
    // The text stops 5 mm short of the page number and date: with largura 277 it runs from 20 to
    // 232, and they start at 237.
    c.AddLabel(20, 0, largura - 65, 6, brasao.Municipio).bold().size(11);
    c.AddLabel(20, 7, largura - 65, 5, brasao.Dizer);
    c.AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Página: [PAGE]")).right();
    c.AddLabel(largura - 40, 5, 40, 5, QStringLiteral("Data: [DATE]")).right();
    // The title is created empty and returned as a pointer to an item of the report, so set its
    // text before rendering and do not use it after the report is gone.
    return &c.AddLabel(0, 20, largura, 5, QString()).named(QStringLiteral("qrlTitulo")).bold().center().size(10);
}

QString Periodo(const QString& campo, const QLineEdit* inicial, const QLineEdit* final, QVariantList& params)
{
    // The two dates are appended in the order of the two placeholders. Parameters for earlier
    // placeholders must already be in the list, and the texts must already have been checked as
    // dates.
    params << TFuncaoGeral::TextoParaData(inicial->text()) << TFuncaoGeral::TextoParaData(final->text());
    return QStringLiteral(" and ") + campo + QStringLiteral(" between ? and ?");
}

namespace {

// The statement's rows as they are read, its columns under the layout's names.
class TLinhasNomeadas : public TReportSource {
public:
    TLinhasNomeadas(const QString& sql, const QVariantList& params, QStringList campos)
        : m_fonte(dmConexao->SQLConexao, sql, params), m_campos(std::move(campos)),
          m_colunas(int(m_fonte.fieldNames().size()))
    {
    }
    bool TemLinhas() { return m_fonte.TemLinhas(); }
    QStringList fieldNames() const override { return m_campos; }
    bool next() override { return m_fonte.next(); }
    // A layout name with no column behind it reads as null: with seven names over six columns,
    // index 6 gives an empty value.
    QVariant value(int column) const override { return column < m_colunas ? m_fonte.value(column) : QVariant(); }

private:
    // Must stay declared before m_colunas, because members are initialised in declaration order
    // and the column count is read from this source.
    TFonteSelect m_fonte;
    QStringList m_campos;
    int m_colunas;
};

} // namespace

bool Imprime(const TReport& rel, const QString& sql, const QVariantList& params, QStringList campos,
             const QString& caption, QWidget* pai, const TAjustaLinhas& ajusta)
{
    // Logged before it runs, so a statement that fails or finds no rows is recorded too.
    TFuncaoConfig::GravaComandoSQL(sql, caption);
    if (!ajusta) {
        // Nothing to complete: the rows stream from the select into the
        // layout, none held in memory.
        TReportDocumentPtr documento;
        {
            // The inner block destroys the source before the preview opens, so the select is not
            // kept while the user reads the pages. campos can be moved from because this branch
            // returns.
            TLinhasNomeadas linhas(sql, params, std::move(campos));
            if (!linhas.TemLinhas()) {
                TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
                return false;
            }
            documento = rel.Render(linhas);
        }
        TReportOutput::Preview(documento, pai);
        return true;
    }
    // ajusta may change any row, so the whole result is read first.
    QVector<QVariantList> linhas = dmConexao->SQLConexao.select(sql, params);
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
        return false;
    }
    if (ajusta) ajusta(campos, linhas);
    // Built after ajusta has run, so that changed rows and column names reach the layout.
    TListReportSource fonte(campos, linhas);
    TReportOutput::Preview(rel.Render(fonte), pai);
    return true;
}

} // namespace CentralRel
