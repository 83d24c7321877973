/*
 * Looks up exam bookings, takes payment dates typed into the grid and writes them back with a
 * check against what was read. Codes typed or picked with F2 are resolved to names, and the
 * consult, the save and the report test those names rather than the codes. The consult keeps the
 * date and value read from the database on the hidden code cell of a row, a typed date brings in
 * the price held in ValorAtual, and the save compares the cells with the kept values. Modificado
 * marks typing not yet saved, and m_preenchendo silences the grid's change signal while the code
 * itself writes cells. The report repeats the consult before it prints.
 */
#include "UConfirmExame.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URel_ExamePagamento.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmConfirmExame);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// Used for both showing and parsing, so it has to agree with the input masks and with the length
// of 10 that leData requires.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
QString textoData(const QVariant& v) { return v.toDate().isValid() ? v.toDate().toString(kFormatoData) : QString(); }
// The masked edits leave blanks out of text(), so a half-typed date is shorter than 10 characters
// and gives a null date: "10/03/20" has 8 and is refused before parsing.
QDate leData(const QString& t) { return t.size() == 10 ? QDate::fromString(t, kFormatoData) : QDate(); }
// "#####0.00" with the decimal comma.
QString valor(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
// "###,###.00": thousands with points, the zero sum as ",00".
QString total(double v)
{
    // The locale groups thousands, so 1234.5 becomes "1.234,50" and 0.5 becomes "0,50", which the
    // next step cuts to ",50". This text is for display only; cells that are read back as numbers
    // use valor, which has no thousands points.
    QString t = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
    if (t.startsWith(QLatin1String("0,"))) t.remove(0, 1);
    return t;
}
// The same order is used by the header labels, the width array and the select list of SqlConsulta,
// so a column moved in one place must move in all of them.
enum { cRequisicao, cPaciente, cExame, cValor, cPago, cCodigo };

// The payment date is typed under a date mask; a mask left blank is no date.
class TDataPagamentoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(parent);
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        return e;
    }
    // An untouched mask still yields its slashes as text, so the test is for a digit rather than
    // for an empty string. A partly typed date is stored as it stands, and leData later treats it
    // as no date.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString t = static_cast<QLineEdit*>(editor)->text();
        model->setData(index, t.contains(QRegularExpression(QStringLiteral("\\d"))) ? t : QString());
    }
};
// What a row held when it was read, kept on its code cell.
enum { rPago = Qt::UserRole, rValor };
} // namespace

TfrmConfirmExame::TfrmConfirmExame(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmConfirmExame"));
    setWindowTitle(QStringLiteral("Pagamento de Exames"));
    // Code edits accept digits only, so toLongLong can be applied to them; name edits are
    // read-only because their text comes from a lookup.
    auto edit = [this](const char* nome, bool codigo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        if (codigo) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        else e->setReadOnly(true);
        return e;
    };
    edtUnidade = edit("edtUnidade", true);
    // Read-only stops typing but not setText, so FormShow and the F2 search can still change the
    // unit.
    edtUnidade->setReadOnly(true);
    edtNomeUnidade = edit("edtNomeUnidade", false);
    edtLocal = edit("edtLocal", true);
    edtNomeLocal = edit("edtNomeLocal", false);
    edtTipo = edit("edtTipo", true);
    edtNomeTipo = edit("edtNomeTipo", false);
    rbSolicitacao = new QRadioButton(S("Solicitação"), this);
    rbSolicitacao->setObjectName(QStringLiteral("rbSolicitacao"));
    // Until the user chooses otherwise, the period filters on the request date.
    rbSolicitacao->setChecked(true);
    rbExame = new QRadioButton(S("Do Exame"), this);
    rbExame->setObjectName(QStringLiteral("rbExame"));
    mskDtInicial = new QLineEdit(this);
    mskDtInicial->setObjectName(QStringLiteral("mskDtInicial"));
    mskDtInicial->setInputMask(QStringLiteral("99/99/9999;_"));
    mskDtFinal = new QLineEdit(this);
    mskDtFinal->setObjectName(QStringLiteral("mskDtFinal"));
    mskDtFinal->setInputMask(QStringLiteral("99/99/9999;_"));
    sgExames = new QTableWidget(1, 6, this);
    sgExames->setAccessibleName(QStringLiteral("Exames"));
    sgExames->setObjectName(QStringLiteral("sgExames"));
    sgExames->setHorizontalHeaderLabels({S("Requisição"), S("Paciente"), S("Exame"), S("Valor"), S("Pago"), S("Código")});
    sgExames->verticalHeader()->hide();
    const int larguras[] = {64, 180, 64, 60, 64, 0};
    for (int c = 0; c < 6; ++c) sgExames->setColumnWidth(c, larguras[c]);
    // Hidden but essential: the cell's text is the booking code used by the update, and its data
    // roles hold the date and value last read.
    sgExames->setColumnHidden(cCodigo, true);
    // The table does not take ownership of a column delegate, so the delegate gets the table as
    // parent to be deleted with it.
    sgExames->setItemDelegateForColumn(cPago, new TDataPagamentoDelegate(sgExames));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    btnConsultar = botao<QPushButton>(this, "btnConsultar", QStringLiteral("Consultar"));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnRelatorio = botao<QPushButton>(this, "btnRelatorio", S("Relatório"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    auto linha = [&](int r, const QString& r0, QLineEdit* cod, QLineEdit* nome) {
        g->addWidget(rotulo(r0, cod, this), r, 0);
        g->addWidget(cod, r, 1);
        g->addWidget(nome, r, 2, 1, 3);
    };
    linha(0, QStringLiteral("Unidade:"), edtUnidade, edtNomeUnidade);
    linha(1, QStringLiteral("Local:"), edtLocal, edtNomeLocal);
    linha(2, QStringLiteral("Tipo:"), edtTipo, edtNomeTipo);
    g->addWidget(new QLabel(QStringLiteral("Pesquisar por Data"), this), 3, 0);
    g->addWidget(rbSolicitacao, 3, 1);
    g->addWidget(rbExame, 3, 2);
    g->addWidget(rotulo(QStringLiteral("Dt.Inicial:"), mskDtInicial, this), 4, 0);
    g->addWidget(mskDtInicial, 4, 1);
    g->addWidget(rotulo(QStringLiteral("Dt.Final:"), mskDtFinal, this), 4, 2);
    g->addWidget(mskDtFinal, 4, 3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(sgExames, 1);
    l->addWidget(lblTotal);
    l->addLayout(linhaDeBotoes({btnConsultar, btnGravar, btnRelatorio, btnFechar}));

    for (QLineEdit* e : {edtUnidade, edtLocal, edtTipo}) e->installEventFilter(this);
    connect(edtUnidade, &QLineEdit::editingFinished, this, &TfrmConfirmExame::edtUnidadeExit);
    connect(edtLocal, &QLineEdit::editingFinished, this, &TfrmConfirmExame::edtLocalExit);
    connect(edtTipo, &QLineEdit::editingFinished, this, &TfrmConfirmExame::edtTipoExit);
    connect(btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmConfirmExame::btnGravarClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &TfrmConfirmExame::btnRelatorioClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmConfirmExame::btnFecharClick);
    // Reacts only to user edits in the payment column. The flag matters because filling the grid
    // and DigitaPagamento both write that column, and would otherwise be taken for typing.
    connect(sgExames, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (i->column() == cPago && !m_preenchendo) DigitaPagamento(i->row(), i->text());
    });
}

void TfrmConfirmExame::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeralDatas::PeriodoMesAtual(mskDtInicial, mskDtFinal, 10);
    Modificado = false;
    Consultado = false;
    // Without dmConexao the code stays empty, and edtUnidadeExit then clears the name without
    // touching the connection.
    edtUnidade->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    edtUnidadeExit();
    SomenteLeitura = false;
    try {
        SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(), dmGeral ? dmGeral->CodigoUsuario : QString(),
                                                          QStringLiteral("1"));
    } catch (const DbError&) {
    }
    // Hiding the button also switches off F4, since keyPressEvent tests its visibility; Grava
    // checks SomenteLeitura once more by itself.
    btnGravar->setVisible(!SomenteLeitura);
    SomaTotal();
}

void TfrmConfirmExame::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 && btnGravar->isVisible()) {
        btnGravarClick();
        return;
    }
    TfrmCustomBase::keyPressEvent(e);
}

bool TfrmConfirmExame::eventFilter(QObject* watched, QEvent* event)
{
    // A handled F2 returns true, so the edit never receives the key; other keys and other watched
    // objects go on to the base class.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == edtUnidade) PesquisaUnidade();
        else if (watched == edtLocal) PesquisaLocal();
        else if (watched == edtTipo) PesquisaTipo();
        else return TfrmCustomBase::eventFilter(watched, event);
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

namespace {
// The columns are looked up as COD and NOME, so every query passed in must alias its fields to
// these names. Callers take an empty result as nothing chosen and leave their fields unchanged.
QString pesquisa(const QString& titulo, int larguraNome, const QString& sql)
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("E"), larguraNome);
    return p->Pesquisa(titulo, QStringLiteral("COD"), QStringLiteral("NOME"), sql, false);
}
} // namespace

void TfrmConfirmExame::PesquisaUnidade()
{
    const QString c = pesquisa(QStringLiteral("Unidade"), 260, QStringLiteral("select COD, NFAN as NOME from UPS order by NFAN"));
    if (c.isEmpty()) return;
    edtUnidade->setText(c);
    // setText does not emit editingFinished, so the name lookup has to be called by hand; the
    // other two searches do the same.
    edtUnidadeExit();
    edtLocal->setFocus();
}

void TfrmConfirmExame::PesquisaLocal()
{
    const QString c = pesquisa(QStringLiteral("Local"), 260, QStringLiteral("select CODIGO as COD, NOME from LOCAL_EXAME order by NOME"));
    if (c.isEmpty()) return;
    edtLocal->setText(c);
    edtLocalExit();
    edtTipo->setFocus();
}

// Only the types priced at the typed place; nothing without a place.
void TfrmConfirmExame::PesquisaTipo()
{
    bool ok = false;
    // The query is handed over as plain text without parameters, so the place is converted to a
    // number before being joined into it. Empty text fails the conversion and ends the search.
    const qint64 local = edtLocal->text().trimmed().toLongLong(&ok);
    if (!ok) return;
    const QString c = pesquisa(QStringLiteral("Tipo de Exame"), 280,
                               QStringLiteral("select t.COD, t.DESCRICAO as NOME from TIPO_EXAME t join TIPOXLOCAL x on x.TIPO = t.COD "
                                              "where x.LOCAL = ") + QString::number(local) + QStringLiteral(" order by t.DESCRICAO"));
    if (c.isEmpty()) return;
    edtTipo->setText(c);
    edtTipoExit();
    mskDtInicial->setFocus();
}

void TfrmConfirmExame::edtUnidadeExit()
{
    const QString c = edtUnidade->text().trimmed();
    edtNomeUnidade->setText(c.isEmpty() ? QString()
                                        : dmConexao->SQLConexao.selectValue(QStringLiteral("select NFAN from UPS where COD = ?"),
                                                                            {c.toLongLong()}).toString());
}

void TfrmConfirmExame::edtLocalExit()
{
    const QString c = edtLocal->text().trimmed();
    edtNomeLocal->setText(c.isEmpty() ? QString()
                                      : dmConexao->SQLConexao.selectValue(QStringLiteral("select NOME from LOCAL_EXAME where CODIGO = ?"),
                                                                          {c.toLongLong()}).toString());
}

// The type is named only when it has a price at the place; the price follows
// the last type and place confirmed here.
void TfrmConfirmExame::edtTipoExit()
{
    DbConnection& con = dmConexao->SQLConexao;
    edtNomeTipo->clear();
    const QString c = edtTipo->text().trimmed();
    if (!c.isEmpty())
        edtNomeTipo->setText(con.selectValue(QStringLiteral("select t.DESCRICAO from TIPO_EXAME t join TIPOXLOCAL x on x.TIPO = t.COD "
                                                            "where t.COD = ? and x.LOCAL = ?"),
                                             {c.toLongLong(), edtLocal->text().trimmed().toLongLong()})
                                 .toString());
    // Cleared before the lookup so that a type without a price cannot inherit the price of the
    // previous one. DigitaPagamento copies this value into the rows, and the report prints it.
    ValorAtual = 0;
    if (!edtNomeLocal->text().isEmpty() && !edtNomeTipo->text().isEmpty())
        ValorAtual = con.selectValue(QStringLiteral("select VALOR from TIPOXLOCAL where TIPO = ? and LOCAL = ?"),
                                     {c.toLongLong(), edtLocal->text().trimmed().toLongLong()})
                         .toDouble();
}

// Replaces the content of p with the five values in the order of the placeholders: unit, place,
// type, first and last date. The grid and the report share this text, so both select by the same
// conditions.
QString TfrmConfirmExame::SqlConsulta(QVariantList& p) const
{
    p = {edtUnidade->text().trimmed().toLongLong(), edtLocal->text().trimmed().toLongLong(), edtTipo->text().trimmed().toLongLong(),
         QDate::fromString(mskDtInicial->text(), kFormatoData), QDate::fromString(mskDtFinal->text(), kFormatoData)};
    // A column name cannot be bound as a parameter, so it is chosen between two fixed texts.
    const QString coluna = rbExame->isChecked() ? QStringLiteral("a.DATA") : QStringLiteral("a.SOLICITACAO");
    return QStringLiteral("select a.SOLICITACAO, p.NOME_PACIENTES, a.DATA, a.VALOR, a.DTPG, a.CODIGO from AGENDA_EXAME a "
                          "join PACIENTES p on p.CODI_PACIENTES = a.PACIENTE "
                          "where a.UNIDADE = ? and a.LOCAL = ? and a.TIPO = ? and ")
           + coluna + QStringLiteral(" between ? and ?");
}

bool TfrmConfirmExame::btnConsultarClick()
{
    // Reset first, so that every early return below leaves the flag false.
    Consultado = false;
    if (TFuncaoGeralDatas::PeriodoInvalido(mskDtInicial, mskDtFinal)) return false;
    if (edtNomeUnidade->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Unidade inválida"), edtUnidade);
        return false;
    }
    if (edtNomeLocal->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Local inválido"), edtLocal);
        return false;
    }
    if (edtNomeTipo->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Tipo de exame inválido"), edtTipo);
        return false;
    }
    // Has to come before the grid is rebuilt, because rebuilding discards the typed dates. It also
    // comes after the field checks, so a consult that would be refused anyway does not ask about
    // saving. A failed save stops here with the grid untouched.
    if (!SalvaPendencias(true)) return false;
    QVariantList p;
    const auto linhas = dmConexao->SQLConexao.select(SqlConsulta(p), p);
    // Without this flag, writing the payment cells below would call DigitaPagamento, which would
    // replace the stored values with ValorAtual and mark the form as modified.
    m_preenchendo = true;
    sgExames->clearContents();
    // An empty result still leaves one blank row. Its cells are not editable and its code cell is
    // empty, which makes Grava skip it.
    sgExames->setRowCount(std::max<int>(1, linhas.size()));
    for (int r = 0; r < sgExames->rowCount(); ++r)
        for (int c = 0; c < 6; ++c) {
            auto* i = new QTableWidgetItem;
            // Only the payment date of a real booking can be edited; the flag is removed from all
            // the other cells.
            if (c != cPago || r >= linhas.size()) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            if (c == cValor) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            sgExames->setItem(r, c, i);
        }
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantList& v = linhas[r];
        sgExames->item(r, cRequisicao)->setText(textoData(v.value(0)));
        sgExames->item(r, cPaciente)->setText(v.value(1).toString());
        sgExames->item(r, cExame)->setText(textoData(v.value(2)));
        // A value of 0 or null is shown as an empty cell, which SomaTotal passes over.
        sgExames->item(r, cValor)->setText(v.value(3).toDouble() > 0 ? valor(v.value(3).toDouble()) : QString());
        sgExames->item(r, cPago)->setText(textoData(v.value(4)));
        QTableWidgetItem* cod = sgExames->item(r, cCodigo);
        cod->setText(v.value(5).toString());
        // The values are kept exactly as read, nulls included, because Grava sends them back as
        // the condition of its update. The cell texts would not do: they are formatted and change
        // as the user types.
        cod->setData(rPago, v.value(4));
        cod->setData(rValor, v.value(3));
    }
    m_preenchendo = false;
    Modificado = false;
    SomaTotal();
    Consultado = true;
    return true;
}

void TfrmConfirmExame::DigitaPagamento(int linha, const QString& texto)
{
    // Before the first consult the grid has a row but no items, so a valid row number alone is not
    // enough. The consult creates the six cells of a row together, so testing one of them covers
    // the rest.
    if (linha < 0 || linha >= sgExames->rowCount() || !sgExames->item(linha, cValor)) return;
    m_preenchendo = true;
    if (sgExames->item(linha, cPago)->text() != texto) sgExames->item(linha, cPago)->setText(texto);
    // With ValorAtual at 45.5, typing "10/03/2024" puts "45,50" in the value cell; an erased or
    // incomplete date empties it.
    sgExames->item(linha, cValor)->setText(leData(texto).isValid() ? valor(ValorAtual) : QString());
    m_preenchendo = false;
    SomaTotal();
    Modificado = true;
}

// Sums the texts on screen rather than the database, so prices typed but not yet saved are
// included. Cells holding "45,50" and "1234,50" give "Valor Total: 1.280,00".
void TfrmConfirmExame::SomaTotal()
{
    double soma = 0;
    for (int r = 0; r < sgExames->rowCount(); ++r)
        if (QTableWidgetItem* i = sgExames->item(r, cValor); i && !i->text().isEmpty())
            soma += QString(i->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    lblTotal->setText(QStringLiteral("Valor Total: ") + total(soma));
}

// Shared by the save and the report: three resolved names and two valid dates.
bool TfrmConfirmExame::PodeGravar() const
{
    return !edtNomeUnidade->text().isEmpty() && !edtNomeTipo->text().isEmpty() && !edtNomeLocal->text().isEmpty()
           && TFuncaoGeralDatas::DataValida(mskDtInicial->text()) && TFuncaoGeralDatas::DataValida(mskDtFinal->text());
}

// Only the rows whose payment date changed are written, in one transaction,
// each only while it still holds what was read; a row another workstation
// paid or unpaid meanwhile is told and left alone.
bool TfrmConfirmExame::Grava()
{
    if (SomenteLeitura) return false;
    if (!PodeGravar()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Primeiro faça uma consulta"));
        return false;
    }
    Conflitos.clear();
    // The rows written are only noted here; their kept values change after the commit. If an error
    // ends the save, those values still describe what the database holds.
    QList<int> gravadas;
    try {
        auto tr = dmConexao->SQLConexao.startTransaction();
        for (int r = 0; r < sgExames->rowCount(); ++r) {
            QTableWidgetItem* cod = sgExames->item(r, cCodigo);
            if (!cod || cod->text().isEmpty()) continue;
            const QDate pago = leData(sgExames->item(r, cPago)->text());
            const QString v = sgExames->item(r, cValor)->text();
            // A payment needs both a valid date and a value. With either missing the row counts as
            // unpaid, and the update sets both columns to null.
            const bool paga = pago.isValid() && !v.isEmpty();
            const QDate lido = cod->data(rPago).toDate();
            // Skips rows whose payment state is as it was read. Read 10/03/2024 and still
            // 10/03/2024: skipped. Read empty and now half typed: skipped. Read 10/03/2024 and now
            // erased: written as nulls.
            if (paga ? pago == lido : !lido.isValid()) continue;
            const QVariant novoValor = paga ? QVariant(QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble()) : QVariant();
            // "is not distinct from" treats two nulls as equal. With "=" a booking read as unpaid,
            // whose DTPG is null, would never match and would always look like a conflict.
            const int n = tr->execute(QStringLiteral("update AGENDA_EXAME set DTPG = ?, VALOR = ? where CODIGO = ? "
                                                     "and DTPG is not distinct from ? and VALOR is not distinct from ?"),
                                      {paga ? QVariant(pago) : QVariant(), novoValor, cod->text().toLongLong(), cod->data(rPago),
                                       cod->data(rValor)});
            // No row updated means that the date or value differs from what was read, or that the
            // booking is gone. The loop goes on, so one conflict does not hold back the other
            // payments.
            if (n == 0) Conflitos << cod->text();
            else gravadas << r;
        }
        tr->commit();
    } catch (const DbError& e) {
        // Nothing of this save stays written; the typed dates are kept.
        TFuncaoGeral::Mensagem(S("Erro ao gravar os pagamentos: ") + e.message());
        // Modificado stays true on this path, so the user can try the same save again.
        return false;
    }
    // Brings the kept values up to what was just written. Otherwise a second change to the same
    // row, such as erasing the date after saving it, would be compared with outdated values and
    // reported as a conflict.
    for (int r : gravadas) {
        QTableWidgetItem* cod = sgExames->item(r, cCodigo);
        const QDate pago = leData(sgExames->item(r, cPago)->text());
        const bool paga = pago.isValid() && !sgExames->item(r, cValor)->text().isEmpty();
        cod->setData(rPago, paga ? QVariant(pago) : QVariant());
        cod->setData(rValor, paga ? QVariant(QString(sgExames->item(r, cValor)->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble())
                                  : QVariant());
    }
    // Conflicts still count as a finished save: the result is true, so a consult waiting in
    // SalvaPendencias goes on and reads the current state of those rows.
    Modificado = false;
    if (!Conflitos.isEmpty())
        TFuncaoGeral::Mensagem(S("Os exames ") + Conflitos.join(QStringLiteral(", "))
                               + S(" foram alterados por outro usuário e não foram gravados. Faça uma nova consulta."));
    return true;
}

void TfrmConfirmExame::btnGravarClick()
{
    if (Modificado) Grava();
}

// Typed dates are offered for saving before a new consult or the closing; a
// read-only user's are dropped.
bool TfrmConfirmExame::SalvaPendencias(bool Pergunta)
{
    if (!Modificado) return true;
    // With Pergunta false the typed dates are given up without a question, even for a user who may
    // save.
    if (SomenteLeitura || !Pergunta) {
        Modificado = false;
        return true;
    }
    // Answering yes makes the outcome that of Grava, so a failed save returns false and the caller
    // stops. Answering no drops the changes and lets the caller continue.
    if (Confirma(S("Salvar alterações ?"), QStringLiteral("Aviso"))) return Grava();
    Modificado = false;
    return true;
}

void TfrmConfirmExame::btnRelatorioClick()
{
    try {
        if (!PodeGravar()) {
            TFuncaoGeral::Mensagem(S("Faça uma consulta antes de imprimir"));
            return;
        }
        // Offers pending dates for saving and reloads the grid, so lblTotal, printed further down,
        // belongs to the rows now in the database and not to unsaved typing.
        if (!btnConsultarClick()) return;
        DbConnection& con = dmConexao->SQLConexao;
        QVariantList p;
        const auto linhas = con.select(SqlConsulta(p), p);
        if (linhas.isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir!"));
            return;
        }
        TfrmRel_ExamePagamento rel;
        // Left joins keep the place even when its street, district or city is not filled in.
        const auto end = con.select(QStringLiteral("select l.NOME, r.NOME_RUAS, l.NUMERO, b.NOME_BAIRROS, c.NOME_CIDADES, l.FONE "
                                                   "from LOCAL_EXAME l left join RUAS r on r.CODI_RUAS = l.ENDERECO "
                                                   "left join BAIRROS b on b.CODI_BAIRROS = l.BAIRRO "
                                                   "left join CIDADES c on c.CODI_CIDADES = l.CIDADE where l.CODIGO = ?"),
                                    {edtLocal->text().trimmed().toLongLong()});
        // value() gives an empty QVariant for an index out of range, so a place that is not found
        // prints labels with blank contents instead of failing.
        const QVariantList e = end.isEmpty() ? QVariantList() : end.front();
        rel.Subtitulo = edtNomeLocal->text();
        rel.Clinica = S("Clinica: ") + edtNomeLocal->text();
        rel.Endereco = S("Endereço: ") + e.value(1).toString() + S(", ") + e.value(2).toString();
        rel.Bairro = S("Bairro: ") + e.value(3).toString() + S(" - ") + e.value(4).toString() + S("  Fone: ") + e.value(5).toString();
        rel.Valor = S("Valor: ") + total(ValorAtual);
        rel.Periodo = S("Periodo: ") + mskDtInicial->text() + S(" a ") + mskDtFinal->text();
        rel.Total = lblTotal->text();
        // Names the fields by position, so the list must follow the select order of SqlConsulta.
        TListReportSource fonte({QStringLiteral("SOLICITACAO"), QStringLiteral("NOME_PACIENTES"), QStringLiteral("DATA"),
                                 QStringLiteral("VALOR"), QStringLiteral("DTPG"), QStringLiteral("CODIGO")},
                                linhas);
        TReportOutput::Preview(rel.Gera(fonte), this);
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(windowTitle() + QStringLiteral(": ") + e.message());
    }
}

void TfrmConfirmExame::btnFecharClick() { fechaJanela(); }
