/*
 * Lists the procedures billed in a month whose patient age lies outside the limits of the
 * procedure, and lets the ages be corrected in the grid. btnConsisteClick runs the query and
 * copies its rows into cdsIdades, a dataset kept in memory. An age typed in the grid goes through
 * the model to GravaIdade, which writes it to the table at once and then to the list. The Gravar
 * button therefore has nothing left to save: it clears the list and runs the check again. Opening
 * the window is reserved for master users.
 */
#include "UConsistenciaBPA_Idade.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Registered when the program starts, but the permission is tested inside the function, each time
// the window is asked for. A refused user gets the message and the caller a null pointer. The
// comma expression only gives the constant a value.
const bool registrado = (TClassRegistry::Registra(QStringLiteral("TFrmConsistenciaBPA_Idade"), []() -> QWidget* {
                             if (!TFuncaoGeral::UsuarioMaster()) {
                                 TFuncaoGeral::Mensagem(QStringLiteral("Usuário [")
                                                        + (dmConexao ? dmConexao->NomeUsuario : QString())
                                                        + QStringLiteral("] não tem Permissão para acessar esta tela"));
                                 return nullptr;
                             }
                             return new TFrmConsistenciaBPA_Idade();
                         }),
                         true);

// The order is shared by three places: the columns of the query in btnConsisteClick, which are
// copied by position, the grid titles in the constructor, and kColunaIdade. A field added or moved
// here must be added or moved in all of them.
const QStringList kCampos = {QStringLiteral("CODIGO"), QStringLiteral("CBOMED"), QStringLiteral("PROCED"),
                             QStringLiteral("NOME"), QStringLiteral("IDADE"), QStringLiteral("QTD"),
                             QStringLiteral("COMP"), QStringLiteral("UNID"), QStringLiteral("NOME_UNIDADE"),
                             QStringLiteral("IDADE_MIN"), QStringLiteral("IDADE_MAX"), QStringLiteral("VALIDA_IDADE"),
                             QStringLiteral("FALTA_IDADE_MIN"), QStringLiteral("FALTA_IDADE_MAX")};
// Position of IDADE in kCampos, counted from 0.
constexpr int kColunaIdade = 4;

// The list's grid: only the age is typed, and written at once.
class TModeloIdades : public TDataSetModel {
public:
    TModeloIdades(TClientDataSet* ds, TFrmConsistenciaBPA_Idade* janela) : TDataSetModel(ds, janela), m_janela(janela) {}
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = TDataSetModel::flags(index);
        // Takes the editable flag from all the other columns, so the grid's edit triggers open an
        // editor only on the age.
        return index.column() == kColunaIdade ? f | Qt::ItemIsEditable : f & ~Qt::ItemIsEditable;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || index.column() != kColunaIdade) return TDataSetModel::setData(index, value, role);
        // The age bypasses the base model, because it must reach the table before the list.
        const bool ok = m_janela->GravaIdade(index.row(), value.toString());
        // Sent also when the age was refused, so that the view reads the cell again and shows the
        // value still stored.
        Q_EMIT dataChanged(index, index);
        return ok;
    }

private:
    TFrmConsistenciaBPA_Idade* m_janela;
};

}  // namespace

// Builds the list's fields, the widgets and the connections; nothing is read from the database
// yet.
TFrmConsistenciaBPA_Idade::TFrmConsistenciaBPA_Idade(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmConsistenciaBPA_Idade"));
    setWindowTitle(QStringLiteral("Consistencias dos BPAs"));
    // Closing the window destroys it, so each opening starts with an empty list.
    setAttribute(Qt::WA_DeleteOnClose);
    cdsIdades = new TClientDataSet(this, QStringLiteral("cdsIdades"));
    for (const QString& c : kCampos) {
        const bool texto = c == QLatin1String("CBOMED") || c == QLatin1String("PROCED") || c == QLatin1String("NOME")
                           || c == QLatin1String("NOME_UNIDADE") || c == QLatin1String("VALIDA_IDADE");
        const int tamanho = c == QLatin1String("NOME") ? 250 : c == QLatin1String("NOME_UNIDADE") ? 40 : 10;
        // Text fields get a length, CODIGO is a BigInt and the rest are integers with length 0.
        // For example, NOME is a Varchar of 250, PROCED a Varchar of 10 and IDADE an Integer.
        cdsIdades->AddField(c, texto ? DbType::Varchar : c == QLatin1String("CODIGO") ? DbType::BigInt : DbType::Integer,
                            texto ? tamanho : 0);
    }
    // The dataset is created from the fields above and has no query behind it; the rows come from
    // btnConsisteClick.
    cdsIdades->CreateDataSet();

    edtCompetencia = componente<QLineEdit>(this, "edtCompetencia");
    edtCompetencia->setInputMask(QStringLiteral("99/9999;_"));
    edtCompetencia->setMaximumWidth(80);
    edtUnidade = componente<QLineEdit>(this, "edtUnidade");
    edtUnidade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtUnidade));
    edtUnidade->setMaximumWidth(80);
    edtNomeUnidade = componente<QLineEdit>(this, "edtNomeUnidade");
    edtNomeUnidade->setReadOnly(true);
    edtNomeUnidade->setFocusPolicy(Qt::NoFocus);
    grdIdades = componente<QTableView>(this, "grdIdades");
    m_modelo = new TModeloIdades(cdsIdades, this);
    m_modelo->SetColumns(kCampos, {QStringLiteral("Código"), QStringLiteral("CBO"), QStringLiteral("Procedimento"),
                                   QStringLiteral("Nome"), QStringLiteral("Idade"), QStringLiteral("Qtd"),
                                   QStringLiteral("Comp."), QStringLiteral("Unid."), QStringLiteral("Unidade"),
                                   QStringLiteral("Idade Mín."), QStringLiteral("Idade Máx."), QStringLiteral("Valida"),
                                   QStringLiteral("Falta Mín."), QStringLiteral("Falta Máx.")});
    grdIdades->setModel(m_modelo);
    grdIdades->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Disabled until a check finds rows to correct.
    grdIdades->setEnabled(false);
    btnConsiste = botao<QPushButton>(this, "btnConsiste", QStringLiteral("Consiste"));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Competência: "), edtCompetencia, this), 0, 0);
    g->addWidget(edtCompetencia, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Unidades: "), edtUnidade, this), 1, 0);
    auto* u = new QHBoxLayout;
    u->addWidget(edtUnidade);
    u->addWidget(edtNomeUnidade, 1);
    g->addLayout(u, 1, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(btnConsiste);
    b->addWidget(btnGravar);
    b->addStretch();
    b->addWidget(btnFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grdIdades, 1);
    v->addLayout(b);
    resize(760, 460);

    edtUnidade->installEventFilter(this);
    // textEdited comes only from the user's typing, so the month set by FormShow does not clear
    // the unit.
    connect(edtCompetencia, &QLineEdit::textEdited, this, [this] {
        edtUnidade->clear();
        edtNomeUnidade->clear();
    });
    connect(btnConsiste, &QPushButton::clicked, this, &TFrmConsistenciaBPA_Idade::btnConsisteClick);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmConsistenciaBPA_Idade::btnGravarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TFrmConsistenciaBPA_Idade::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    edtCompetencia->setText(QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
}

// Reacts to the focus of the unit edit and swallows nothing: the edit still gets its own focus
// events.
bool TFrmConsistenciaBPA_Idade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtUnidade) {
        // The notice is for the user entering the field, not for the focus
        // coming back to it when a message box closes.
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
            if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason
                || r == Qt::ShortcutFocusReason)
                edtUnidadeEnter();
        }
        else if (event->type() == QEvent::FocusOut) edtUnidadeExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TFrmConsistenciaBPA_Idade::edtUnidadeEnter()
{
    TFuncaoGeral::Mensagem(QStringLiteral("Para pesquisar todas as Unidades não é necessário a escolha de uma Unidade"));
}

// Shows the name of the typed unit. The old name is cleared first, so an empty, invalid or unknown
// code never leaves another unit's name beside it.
void TFrmConsistenciaBPA_Idade::edtUnidadeExit()
{
    const QString c = edtUnidade->text().trimmed();
    edtNomeUnidade->clear();
    if (c.isEmpty()) return;
    bool ok = false;
    const qint64 codigo = c.toLongLong(&ok);
    if (!ok) {
        edtUnidade->clear();
        TFuncaoGeral::Mensagem(QStringLiteral("Unidade inválida: informe o código da unidade."), edtUnidade);
        return;
    }
    const auto r = Conexao()->select(QStringLiteral("select nfan from ups where cod = ?"), {codigo});
    if (!r.isEmpty()) edtNomeUnidade->setText(r.first().at(0).toString());
}

// Checks the month and the unit, runs the query and refills the list. An empty unit means all
// units.
void TFrmConsistenciaBPA_Idade::btnConsisteClick()
{
    const QString digitada = edtCompetencia->text();
    // The input mask keeps its slash even when nothing is typed, so an empty month reads as "/".
    if (digitada.trimmed() == QLatin1String("/") || digitada.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a competência."), edtCompetencia);
        edtCompetencia->setFocus();
        return;
    }
    const QString unidade = edtUnidade->text().trimmed();
    bool unidadeOk = true;
    const qint64 codUnidade = unidade.isEmpty() ? 0 : unidade.toLongLong(&unidadeOk);
    if (!unidadeOk) {
        edtUnidade->clear();
        TFuncaoGeral::Mensagem(QStringLiteral("Unidade inválida: informe o código da unidade."), edtUnidade);
        return;
    }
    // The values must follow the order of the question marks in the query: the month first, then
    // the unit if one is given.
    QVariantList params{TFuncaoGeral::CompetenciaAnoMes(digitada).toLongLong()};
    // The limits themselves are allowed: with limits 12 to 110, age 12 is not listed, while age 10
    // is, with 2 in FALTA_IDADE_MIN and -100 in FALTA_IDADE_MAX. Only procedures with valida_idade
    // 'S' are checked. The left join keeps rows whose unit is not in ups, with an empty name.
    QString sql = QStringLiteral(
        "select bp.codigo, bp.cbomed, bp.proced, pn.nome, bp.idade, bp.qtd, bp.comp, bp.unid, u.nfan, "
        "p.idade_min, p.idade_max, p.valida_idade, p.idade_min - bp.idade, bp.idade - p.idade_max "
        "from bpanovo bp inner join procednovo p on p.codigo = bp.proced "
        "inner join procednovo pn on pn.codigo = bp.proced left join ups u on u.cod = bp.unid "
        "where bp.comp = ? and p.valida_idade = 'S' and (bp.idade > p.idade_max or bp.idade < p.idade_min)");
    if (!unidade.isEmpty()) {
        sql += QStringLiteral(" and bp.unid = ?");
        params << codUnidade;
    }
    sql += QStringLiteral(" order by bp.unid, bp.proced, bp.idade");
    QVector<QVariantList> linhas;
    try {
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        linhas = Conexao()->select(sql, params);
    } catch (const std::exception&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu algum problema ao Fazer as Consistências. Contate o suporte!"));
        return;
    }
    // Emptied only after the query has succeeded, so an error here leaves the previous rows in
    // place.
    cdsIdades->EmptyDataSet();
    if (linhas.isEmpty()) {
        grdIdades->setEnabled(false);
        TFuncaoGeral::Mensagem(QStringLiteral("Ok, não existem Consistências para efetuar"));
        return;
    }
    grdIdades->setEnabled(true);
    for (const QVariantList& r : linhas) {
        cdsIdades->Append();
        // Copies by position: column i of the query goes into field i of kCampos.
        for (int i = 0; i < kCampos.size(); ++i) cdsIdades->SetValue(kCampos.at(i), r.at(i));
        cdsIdades->Post();
    }
    // The loaded rows become the starting point of the list instead of counting as insertions.
    cdsIdades->MergeChangeLog();
    cdsIdades->First();
    TFuncaoGeral::Mensagem(QStringLiteral("Existem Inconsistências que necessitam ser ajustadas, conforme as idades "
                                          "relacionadas. Favor ajustá-las e após executar o Remonta BPA."));
}

// Writes one age to the table and then to the list; returns false, with the list unchanged, when
// the row, the text or the update is refused.
bool TFrmConsistenciaBPA_Idade::GravaIdade(int linha, const QString& texto)
{
    if (linha < 0 || linha >= cdsIdades->RecordCount()) return false;
    // One to four digits, with spaces allowed around them: " 12 " gives 12, while "", "-1" and
    // "12a" are refused. Four digits also keep toInt far from overflow.
    static const QRegularExpression numero(QStringLiteral("^\\s*([0-9]{1,4})\\s*$"));
    const auto m = numero.match(texto);
    if (!m.hasMatch()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Idade inválida: informe um número inteiro de 0 ou mais."));
        return false;
    }
    const int idade = m.captured(1).toInt();
    // Grid row 0 is record 1. The cursor must be moved before CODIGO is read below, or the update
    // would go to another row.
    cdsIdades->SetRecNo(linha + 1);
    try {
        TFuncaoConfig::ExecutaComando(QStringLiteral("update bpanovo set idade = ? where codigo = ?"), true,
                                      {idade, cdsIdades->Value(QStringLiteral("CODIGO"))});
    } catch (const EAbort&) {
        return false;
    }
    // Reached only after the table was updated, so the list does not show an age the table
    // refused. The row stays listed, even with a valid age, until the next check.
    cdsIdades->Edit();
    cdsIdades->SetValue(QStringLiteral("IDADE"), idade);
    cdsIdades->Post();
    cdsIdades->MergeChangeLog();
    return true;
}

// The list is emptied before the check, so it also stays empty if the check stops early, for
// example because the month is missing.
void TFrmConsistenciaBPA_Idade::btnGravarClick()
{
    cdsIdades->EmptyDataSet();
    btnConsisteClick();
}
