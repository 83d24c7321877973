/*
 * Pays a doctor for appointments: lists the unpaid ones, lets the user mark them, stores the
 * payment and prints its receipt. Pagamento is the state the methods share: 0 while a new payment
 * is being put together, otherwise the code of the stored payment on screen, whose marks and
 * totals are no longer recalculated. For a new payment, leaving the doctor field looks up the name
 * and fills cdsConsultas, marking rows updates the totals, and SalvaPendencias hands the marked
 * codes to GravaPagamento. A stored payment is reached through cdsPagos by code or navigation, and
 * TfrmCMIReciboMedico builds the receipt from the database, so the payment has to be saved first.
 */
#include "UCMIValorPago.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UCMICampos.h"
#include "UCMIPesquisa.h"
#include "UCMIRepete.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "fCustomRel.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMIValorPago);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The null result keeps the LongLong type, so the statements that store the user still receive a
// value of the right kind when the session has no numeric code.
QVariant usuarioSessao()
{
    bool ok = false;
    const qlonglong v = dmGeral ? dmGeral->CodigoUsuario.trimmed().toLongLong(&ok) : 0;
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

// Two decimals with Brazilian separators: 1234.5 gives "1.234,50". Used for the totals on screen
// and for the receipt text.
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

} // namespace

TfrmCMIValorPago::TfrmCMIValorPago(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIValorPago"));
    setWindowTitle(S("Valor Pago aos Médicos"));
    cdsPagos = new TClientDataSet(this, S("cdsPagos"));
    cdsPagos->Tag = 1;
    cdsConsultas = new TClientDataSet(this, S("cdsConsultas"));
    cdsConsultas->Tag = 1;
    // This dataset lives in memory and is filled by AbreConsultas. The order of the fields
    // matters: somaMarcadas and SalvaPendencias read the rows by position, MARCA at 0, COD at 1
    // and VALOR at 6. A field inserted in between would shift them.
    cdsConsultas->AddField(S("MARCA"), DbType::Char, 1);
    cdsConsultas->AddField(S("COD"), DbType::BigInt);
    cdsConsultas->AddField(S("DATA"), DbType::Date);
    cdsConsultas->AddField(S("NOME"), DbType::Varchar, 70);
    cdsConsultas->AddField(S("ESPEC_COD"), DbType::Integer);
    cdsConsultas->AddField(S("TIPO"), DbType::SmallInt);
    cdsConsultas->AddField(S("VALOR"), DbType::Double);
    cdsConsultas->CreateDataSet();

    dbedtCod = CampoCMI(this, "dbedtCod", 90);
    dbedtCod->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), dbedtCod));
    dbedtData = CampoCMI(this, "dbedtData", 90);
    // With a mask the text keeps its slashes even when no digit was typed, so emptiness is tested
    // with DataVazia and not with isEmpty.
    dbedtData->setInputMask(S("99/99/9999;_"));
    dbedtCodMed = CampoCMI(this, "dbedtCodMed", 70);
    dbedtCodMed->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), dbedtCodMed));
    spbtnMed = botao<QToolButton>(this, "spbtnMed", S("..."));
    spbtnMed->setAccessibleName(S("Pesquisar médico"));
    spbtnMed->setFocusPolicy(Qt::NoFocus);
    edtNomeMed = CampoCMI(this, "edtNomeMed", 0, true);
    edtQuantidade = CampoCMI(this, "edtQuantidade", 70, true);
    edtValorTotal = CampoCMI(this, "edtValorTotal", 100, true);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    grdConsultas = componente<QTableView>(this, "grdConsultas");
    grdConsultas->setAccessibleName(S("Consultas"));
    m_modelo = new TDataSetModel(cdsConsultas, this);
    m_modelo->SetColumns({S("MARCA"), S("COD"), S("DATA"), S("NOME"), S("ESPEC_COD")},
                         {S("Ok"), S("Agenda"), S("Data"), S("Nome do Paciente"), S("Especial.")});
    grdConsultas->setModel(m_modelo);
    // Shows MARCA as a check box; "1" and "0" are the same values the other methods write and
    // compare.
    DataBinding::bindCheckColumn(grdConsultas, m_modelo, 0, S("1"), S("0"));
    grdConsultas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsultas->verticalHeader()->hide();
    grdConsultas->setColumnWidth(0, 30);
    grdConsultas->setColumnWidth(3, 260);
    grdConsultas->setColumnHidden(4, true);
    btnMarcarTodos = botao<QPushButton>(this, "btnMarcarTodos", S("Marcar Todos"));
    btnMarcarTodos->setEnabled(false);
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnRecibo = botao<QPushButton>(this, "btnRecibo", S("Recibo"));
    btnEstorno = botao<QPushButton>(this, "btnEstorno", S("Estorno"));
    btnEstorno->setEnabled(false);   // a reversal of a stored payment is not offered
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* g = new QGridLayout;
    auto* l0 = new QHBoxLayout;
    l0->addWidget(dbedtCod);
    for (QWidget* w : std::initializer_list<QWidget*>{btnFirst, btnPrior, btnNext, btnLast}) l0->addWidget(w);
    l0->addWidget(rotulo(S("Data:"), dbedtData, this));
    l0->addWidget(dbedtData);
    l0->addStretch();
    g->addWidget(rotulo(S("Código:"), dbedtCod, this), 0, 0);
    g->addLayout(l0, 0, 1);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(dbedtCodMed);
    l1->addWidget(spbtnMed);
    l1->addWidget(edtNomeMed, 1);
    g->addWidget(rotulo(S("Médico:"), dbedtCodMed, this), 1, 0);
    g->addLayout(l1, 1, 1);
    auto* totais = new QHBoxLayout;
    totais->addWidget(btnMarcarTodos);
    totais->addStretch();
    totais->addWidget(rotulo(S("Quantid.:"), edtQuantidade, this));
    totais->addWidget(edtQuantidade);
    totais->addWidget(rotulo(S("Valor Total:"), edtValorTotal, this));
    totais->addWidget(edtValorTotal);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grdConsultas, 1);
    principal->addLayout(totais);
    principal->addLayout(linhaDeBotoes({btnGravar, btnRecibo, btnEstorno, btnCancelar, btnFechar}));
    resize(620, 460);
    setTabOrder(dbedtCod, dbedtData);
    setTabOrder(dbedtData, dbedtCodMed);
    setTabOrder(dbedtCodMed, grdConsultas);

    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCod, dbedtData, dbedtCodMed}) w->installEventFilter(this);
    // Covers marks made through the check box. Methods that change marks in code also call
    // somaMarcadas themselves; it counts from scratch, so running it twice gives the same totals.
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this] { somaMarcadas(); });
    connect(grdConsultas, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // A double click elsewhere in the row toggles the mark; column 0 is left to its own check
        // box, or the two would work against each other.
        if (i.column() != 0) AlternaMarca(i.row());
    });
    connect(spbtnMed, &QToolButton::clicked, this, &TfrmCMIValorPago::spbtnMedClick);
    connect(btnMarcarTodos, &QPushButton::clicked, this, &TfrmCMIValorPago::btnMarcarTodosClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCMIValorPago::btnGravarClick);
    connect(btnRecibo, &QPushButton::clicked, this, &TfrmCMIValorPago::btnReciboClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCMIValorPago::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    LigaNavegacaoCMI(this, btnFirst, btnPrior, btnNext, btnLast);
}

// Loads the stored payments in code order, which is also the order of navigation. Called again
// after each save, so the new payment can be located.
void TfrmCMIValorPago::abrePagos()
{
    cdsPagos->Close();
    cdsPagos->SetConnection(Conexao());
    cdsPagos->CommandText = S("select cod, med_cod, dtpagto, quant, vlrconsulta from cmivalpago order by cod");
    try {
        cdsPagos->Open();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
}

void TfrmCMIValorPago::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    m_todosMarcados = false;
    abrePagos();
    NovoPagamento();
}

// Returns the form to a new, empty payment. Marks not yet saved are dropped without a question.
void TfrmCMIValorPago::NovoPagamento()
{
    // Set first, because the other methods decide by this value whether the payment may still be
    // changed.
    Pagamento = 0;
    qint64 proximo = 0;
    try {
        // Reads the generator without advancing it, so opening the form uses up no code.
        proximo = Conexao()->selectValue(S("select gen_id(gen_cmivalpago, 0) + 1 from rdb$database")).toLongLong();
    } catch (const DbError&) {
    }
    // The code shown is a proposal: the stored payment gets the next free one.
    dbedtCod->setText(QString::number(proximo));
    dbedtData->clear();
    dbedtCodMed->clear();
    edtNomeMed->clear();
    edtQuantidade->clear();
    edtValorTotal->clear();
    cdsConsultas->EmptyDataSet();
    m_todosMarcados = false;
    btnMarcarTodos->setText(S("Marcar Todos"));
    btnMarcarTodos->setEnabled(false);
    if (isVisible()) dbedtCodMed->setFocus();
}

// Refills the list for the current state: the doctor's unpaid appointments for a new payment, or
// those already linked to a stored one. Pagamento and the doctor's name must be set before the
// call, since an empty name leaves the list empty and the totals at 0.
void TfrmCMIValorPago::AbreConsultas()
{
    edtQuantidade->setText(S("0"));
    edtValorTotal->setText(S("0"));
    cdsConsultas->EmptyDataSet();
    if (edtNomeMed->text().isEmpty()) return;
    // The inner join leaves out appointments whose speciality has no row in cmivalcons, as there
    // is no amount to pay. The type picks the amount: with 50 per consultation and 30 per
    // reconsultation, a type of null or 0 gives 50 and another type gives 30.
    const QString base = S("select ag.cod, ag.data, pa.nome_pacientes, ag.espec_cod, ag.tipo, "
                           " iif(coalesce(ag.tipo, 0) = 0, v.vlrconsulta, v.vlrrecons) from cmiagenda ag "
                           " join cmivalcons v on v.espec_cod = ag.espec_cod "
                           " left join pacientes pa on pa.codi_pacientes = ag.pac_cod where ");
    QVector<QVariantList> r;
    try {
        if (Pagamento == 0)
            r = Conexao()->select(base + S(" ag.med_cod = ? and ag.sit = 2 and ag.pagto_cod is null order by ag.data, ag.cod"),
                                  {dbedtCodMed->text().trimmed().toLongLong()});
        else
            r = Conexao()->select(base + S(" ag.pagto_cod = ? order by ag.data, ag.cod"), {Pagamento});
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
        return;
    }
    for (const auto& l : r) {
        cdsConsultas->Append();
        // Appointments of a new payment start unmarked; those of a stored one are shown as marked
        // because they belong to it.
        cdsConsultas->SetValue(S("MARCA"), Pagamento == 0 ? S("0") : S("1"));
        cdsConsultas->SetValue(S("COD"), l[0]);
        cdsConsultas->SetValue(S("DATA"), l[1]);
        // Cut to the 70 characters declared for the field.
        cdsConsultas->SetValue(S("NOME"), l[2].toString().left(70));
        cdsConsultas->SetValue(S("ESPEC_COD"), l[3]);
        cdsConsultas->SetValue(S("TIPO"), l[4]);
        cdsConsultas->SetValue(S("VALOR"), l[5].toDouble());
        cdsConsultas->Post();
    }
    cdsConsultas->First();
    // A stored payment shows the totals written when it was made. The row amounts come from the
    // present table, so if 50 was later raised to 60, adding the rows would no longer give what
    // was paid.
    if (Pagamento != 0 && cdsPagos->Active() && cdsPagos->Locate(S("cod"), Pagamento)) {
        edtQuantidade->setText(cdsPagos->FieldByName(S("quant"))->AsString());
        edtValorTotal->setText(dinheiro(cdsPagos->FieldByName(S("vlrconsulta"))->Value().toDouble()));
    }
}

// Recounts the marked rows of a new payment: marks on 50, 50 and 30 show quantity 3 and "130,00".
// These totals are for the screen; GravaPagamento calculates its own.
void TfrmCMIValorPago::somaMarcadas()
{
    // A stored payment keeps the totals read from its row.
    if (Pagamento != 0) return;
    int n = 0;
    double total = 0;
    for (int i = 0; i < cdsConsultas->RecordCount(); ++i)
        if (cdsConsultas->RowValue(i, 0).toString() == S("1")) {
            ++n;
            total += cdsConsultas->RowValue(i, 6).toDouble();
        }
    edtQuantidade->setText(QString::number(n));
    edtValorTotal->setText(dinheiro(total));
}

void TfrmCMIValorPago::AlternaMarca(int linha)
{
    // linha is a grid row counted from 0, while SetRecNo below counts from 1.
    if (Pagamento != 0 || linha < 0 || linha >= cdsConsultas->RecordCount()) return;
    cdsConsultas->SetRecNo(linha + 1);
    cdsConsultas->Edit();
    cdsConsultas->SetValue(S("MARCA"), cdsConsultas->FieldByName(S("MARCA"))->AsString() == S("1") ? S("0") : S("1"));
    cdsConsultas->Post();
    somaMarcadas();
}

void TfrmCMIValorPago::btnMarcarTodosClick()
{
    if (Pagamento != 0 || cdsConsultas->RecordCount() == 0) return;
    // The loop moves the cursor through the whole dataset, so the position is kept here and
    // restored afterwards.
    const int atual = cdsConsultas->RecNo();
    const QString marca = m_todosMarcados ? S("0") : S("1");
    for (cdsConsultas->First(); !cdsConsultas->Eof(); cdsConsultas->Next()) {
        cdsConsultas->Edit();
        cdsConsultas->SetValue(S("MARCA"), marca);
        cdsConsultas->Post();
    }
    cdsConsultas->SetRecNo(atual);
    m_todosMarcados = !m_todosMarcados;
    btnMarcarTodos->setText(m_todosMarcados ? S("Desmarcar") : S("Marcar Todos"));
    somaMarcadas();
}

// Looks up the doctor's name and, for a new payment, lists the appointments. An empty or unknown
// code or a failed query gives an empty name, which in turn empties the list and disables the
// mark-all button.
void TfrmCMIValorPago::dbedtCodMedExit()
{
    const QString t = dbedtCodMed->text().trimmed();
    QString nome;
    if (!t.isEmpty()) {
        try {
            nome = Conexao()->selectValue(S("select nome from funcionarios where cod = ?"), {t.toLongLong()}).toString();
        } catch (const DbError&) {
        }
    }
    // Must come before AbreConsultas, which tests this field.
    edtNomeMed->setText(nome);
    if (Pagamento == 0) AbreConsultas();
    btnMarcarTodos->setEnabled(Pagamento == 0 && !nome.isEmpty());
    if (!nome.isEmpty() && isVisible()) grdConsultas->setFocus();
}

void TfrmCMIValorPago::spbtnMedClick()
{
    // The doctor of a stored payment cannot be replaced.
    if (Pagamento != 0) return;
    QString escolhido;
    if (!PesquisaCodigoCMI(S("SERVIDOR"), escolhido)) return;
    dbedtCodMed->setText(escolhido);
    // Setting the text does not make the field lose focus, so the work of leaving it is started
    // here.
    dbedtCodMedExit();
}

// Shows the payment at the cursor of cdsPagos. Pagamento and the doctor's name are filled before
// AbreConsultas, which needs the first to select the rows and the second to list them at all.
void TfrmCMIValorPago::mostraPagamento()
{
    if (!cdsPagos->Active() || cdsPagos->IsEmpty()) return;
    Pagamento = cdsPagos->FieldByName(S("cod"))->Value().toLongLong();
    dbedtCod->setText(QString::number(Pagamento));
    dbedtData->setText(TFuncaoGeral::FormataData(cdsPagos->FieldByName(S("dtpagto"))->AsDate()));
    dbedtCodMed->setText(cdsPagos->FieldByName(S("med_cod"))->AsString());
    edtNomeMed->clear();
    try {
        edtNomeMed->setText(Conexao()->selectValue(S("select nome from funcionarios where cod = ?"),
                                                   {cdsPagos->FieldByName(S("med_cod"))->Value()}).toString());
    } catch (const DbError&) {
    }
    btnMarcarTodos->setEnabled(false);
    TFuncaoGeral::MostraPosicaoRegistro(btnFirst, btnLast, cdsPagos);
    AbreConsultas();
}

// Leaving the code field with another number is a request to open that payment.
void TfrmCMIValorPago::dbedtCodExit()
{
    const QString t = dbedtCod->text().trimmed();
    if (t.isEmpty() || t == QString::number(Pagamento)) return;
    // In a new payment the proposed code, left untouched, is not a search; it is compared with the
    // generator's next value because the proposal is not kept anywhere but in the field.
    if (Pagamento == 0 && t == QString::number(Conexao()->selectValue(S("select gen_id(gen_cmivalpago, 0) + 1 from rdb$database")).toLongLong()))
        return;
    // The search covers the payments loaded by the last abrePagos.
    if (!cdsPagos->Active() || !cdsPagos->Locate(S("cod"), t.toLongLong())) {
        TFuncaoGeral::Mensagem(S("Pagamento não localizado"));
        // Puts back the code of the payment still on screen; a new payment is started over with a
        // fresh proposal.
        if (Pagamento != 0) dbedtCod->setText(QString::number(Pagamento));
        else NovoPagamento();
        return;
    }
    mostraPagamento();
}

void TfrmCMIValorPago::Navegar(const QString& letra)
{
    if (!SalvaPendencias(true)) return;
    if (!cdsPagos->Active() || cdsPagos->IsEmpty()) return;
    // A new payment has no place in the list, so both next and prior lead to the last stored one.
    if (Pagamento == 0 && (letra == QLatin1String("N") || letra == QLatin1String("P"))) cdsPagos->Last();
    else if (letra == QLatin1String("F")) cdsPagos->First();
    else if (letra == QLatin1String("L")) cdsPagos->Last();
    else if (letra == QLatin1String("N")) cdsPagos->Next();
    else if (letra == QLatin1String("P")) cdsPagos->Prior();
    mostraPagamento();
}

// Stores a payment with its appointments and returns its code, or 0 when one of them could no
// longer be taken. It works only with its parameters and reads no field of the form. The header,
// the links and the totals share one transaction, so they are committed together.
qint64 TfrmCMIValorPago::GravaPagamento(DbConnection& conexao, qint64 medico, const QDate& data, const QList<qint64>& agendas,
                                        const QVariant& usuario)
{
    // The transaction is started inside the function that is repeated, so each attempt begins
    // anew. On a conflict there are at most 8 attempts, with pauses growing from 10 to 70 ms;
    // other errors go straight to the caller.
    return RepeteEmConcorrencia([&] {
        auto tr = conexao.startTransaction();
        // The header goes in first, with zero totals, because the appointments need its code for
        // pagto_cod.
        const qint64 cod = tr->selectValue(S("insert into cmivalpago (med_cod, dtpagto, quant, vlrconsulta, usuario_cod) "
                                             " values (?, ?, 0, 0, ?) returning cod"),
                                           {medico, data, usuario})
                               .toLongLong();
        // The update repeats the conditions of the list, since the rows may have changed since
        // they were read. A count of 0 means this appointment is no longer free, and the function
        // leaves before the commit: one lost appointment out of ten stops all ten.
        for (qint64 a : agendas)
            // Each appointment once: only while unpaid (another station may have paid it).
            if (tr->execute(S("update cmiagenda set usuario_cod = ?, pagto_cod = ? where cod = ? and med_cod = ? and sit = 2 "
                              " and pagto_cod is null"),
                            {usuario, cod, a, medico})
                == 0)
                return qint64(0);
        // The amounts in force now.
        tr->execute(S("update cmivalpago p set quant = (select count(*) from cmiagenda ag where ag.pagto_cod = p.cod), "
                      " vlrconsulta = (select coalesce(sum(iif(coalesce(ag.tipo, 0) = 0, v.vlrconsulta, v.vlrrecons)), 0) "
                      " from cmiagenda ag join cmivalcons v on v.espec_cod = ag.espec_cod where ag.pagto_cod = p.cod) where p.cod = ?"),
                    {cod});
        tr->commit();
        return cod;
    });
}

// Here the pending work is the marks themselves: without a marked row there is nothing to save and
// the result is true. Typing only a date or a doctor does not count as a change.
bool TfrmCMIValorPago::SalvaPendencias(bool Pergunta)
{
    // A stored payment is not written again, so a second call after a successful save does
    // nothing.
    if (Pagamento != 0) return true;
    QList<qint64> marcadas;
    for (int i = 0; i < cdsConsultas->RecordCount(); ++i)
        if (cdsConsultas->RowValue(i, 0).toString() == S("1")) marcadas << cdsConsultas->RowValue(i, 1).toLongLong();
    if (marcadas.isEmpty()) return true;
    if (Pergunta && Dialogs::message(TMsgIcon::Question, S("salvar"), S("Salvar alterações ?"), mbYes | mbNo) != mbYes) {
        // Answering no clears the marks, otherwise the next call would ask again.
        NovoPagamento();
        return true;
    }
    if (edtNomeMed->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Código do Médico não preenchido"), dbedtCodMed);
        return false;
    }
    if (!TFuncaoGeral::DataValida(dbedtData->text())) {
        TFuncaoGeral::Mensagem(S("Data do Pagamento esta vazia"), dbedtData);
        return false;
    }
    qint64 cod = 0;
    try {
        cod = GravaPagamento(*Conexao(), dbedtCodMed->text().trimmed().toLongLong(), TFuncaoGeral::TextoParaData(dbedtData->text()),
                             marcadas, usuarioSessao());
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Houve um erro ao gravar o registro. Contate o suporte."));
        return false;
    }
    // Zero is the answer for an appointment taken meanwhile, apart from database errors, which
    // arrive as exceptions. The list is read again so that it shows what can still be paid.
    if (cod == 0) {
        TFuncaoGeral::Mensagem(S("Alguma consulta marcada já foi paga em outra estação. Nada foi gravado."));
        AbreConsultas();
        return false;
    }
    abrePagos();
    // From here on the form holds a stored payment, and its real code replaces the proposed one.
    // btnReciboClick depends on this to know which receipt to print.
    Pagamento = cod;
    dbedtCod->setText(QString::number(cod));
    return true;
}

void TfrmCMIValorPago::btnGravarClick()
{
    if (Pagamento != 0) return;
    // SalvaPendencias also returns true when nothing was marked, so the quantity is read
    // beforehand to decide whether there is a payment to announce.
    const bool marcou = edtQuantidade->text().toInt() > 0;
    if (!SalvaPendencias(false)) return;
    if (marcou) TFuncaoGeral::Mensagem(S("Pagamento gravado com o código ") + dbedtCod->text());
    // Comes after the message, which still needs the code in the field.
    NovoPagamento();
}

// Prints the receipt of the payment on screen. Marked appointments of a new payment are saved
// first, without a question, as the receipt is read from the database.
void TfrmCMIValorPago::btnReciboClick()
{
    if (dbedtCod->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Codigo do Pagamento esta vazio"));
        return;
    }
    if (TFuncaoGeral::DataVazia(dbedtData->text())) {
        TFuncaoGeral::Mensagem(S("Data do Pagamento esta vazia"));
        return;
    }
    if (!SalvaPendencias(false)) {
        TFuncaoGeral::Mensagem(S("Erro durante a gravação. Contate o suporte."));
        return;
    }
    // Still 0 after a successful call means no appointment was marked, so no payment exists.
    if (Pagamento == 0) {
        TFuncaoGeral::Mensagem(S("Este pagamento não está gravado: não há recibo a emitir."));
        return;
    }
    TfrmCMIReciboMedico recibo;
    const auto documento = recibo.Gera(*Conexao(), Pagamento);
    // Gera returns null when the payment is not found; then no preview opens.
    if (documento) TReportOutput::Preview(documento, QApplication::activeWindow());
    NovoPagamento();
}

void TfrmCMIValorPago::btnCancelarClick() { NovoPagamento(); }

bool TfrmCMIValorPago::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress && watched == dbedtCodMed && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        spbtnMedClick();
        return true;
    }
    // Entering an empty date field proposes the session date; a date already typed is left alone.
    if (tipo == QEvent::FocusIn && watched == dbedtData && TFuncaoGeral::DataVazia(dbedtData->text()))
        dbedtData->setText(TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao()));
    if (tipo == QEvent::FocusOut) {
        // For a stored payment the doctor field is not looked up again, as the name was filled by
        // mostraPagamento.
        if (watched == dbedtCodMed && Pagamento == 0) dbedtCodMedExit();
        else if (watched == dbedtCod) dbedtCodExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- receipt

TfrmCMIReciboMedico::TfrmCMIReciboMedico()
{
    qrpRecibo.Caption = S("Recibo");
    qrpRecibo.Page.setMargins(10);
    qrpRecibo.Font.Family = QStringLiteral("Arial");
    qrpRecibo.Font.Size = 11;
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    TReportBand& b = qrpRecibo.Detail(110);
    if (!brasao.isNull()) b.AddPicture(0, 0, 18, 18, brasao);
    b.AddLabel(20, 0, 170, 6, municipio).bold().size(12).center();
    b.AddLabel(20, 6, 170, 5, dizer).center();
    // The name must match the column given to the source in Gera, or the text would not reach this
    // field.
    b.AddField(0, 30, 190, 60, S("MEMO"));
}

// Composes the receipt line by line. Amount and quantity come from the stored payment, so a
// receipt printed again later says the same even if the amounts per speciality have changed. With
// 130 and 3 it reads "R$ 130,00, referente as 3 consultas realizadas". The left join still finds
// the payment when the doctor's record is gone, with an empty name.
QStringList TfrmCMIReciboMedico::Linhas(DbConnection& conexao, qint64 pagamento)
{
    const auto r = conexao.select(S("select f.nome, p.vlrconsulta, p.quant from cmivalpago p "
                                    " left join funcionarios f on f.cod = p.med_cod where p.cod = ?"),
                                  {pagamento});
    // An unknown payment gives an empty list, which Gera turns into a null document.
    if (r.isEmpty()) return {};
    const QString nome = r[0][0].toString();
    return {S("     Eu, ") + nome + S(", recebi a importância de R$ ") + dinheiro(r[0][1].toDouble()) + S(", referente as ")
                + r[0][2].toString() + S(" consultas realizadas"),
            QString(), S("               ___________________________________"), S("        ") + nome, QString()};
}

std::shared_ptr<TReportDocument> TfrmCMIReciboMedico::Gera(DbConnection& conexao, qint64 pagamento)
{
    const QStringList linhas = Linhas(conexao, pagamento);
    if (linhas.isEmpty()) return nullptr;
    // All lines go into one value of one row, joined by line breaks, so the detail band is printed
    // once and not once per line.
    TListReportSource fonte({S("MEMO")}, {QVariantList{linhas.join(QLatin1Char('\n'))}});
    return qrpRecibo.Render(fonte);
}
