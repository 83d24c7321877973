/*
 * Shows a modal window with a patient's stored medicine list and lets the user edit that list or
 * send its ticked rows into an open dispensing. Opening goes through Mostra, which fills the grid
 * with Carrega and runs the dialog. Adding and removing an item write to PACMED at once, while
 * ticks and changed amounts live only in the grid. Confirming makes two passes over the ticked
 * rows, first checking each one, then splitting its quantity over stock lots and handing the parts
 * to IncluiItemDistribuicao. The grid's hidden columns carry the stored amounts and the stock
 * figure that clicks and edits depend on.
 */
#include "UConsultasMedicamentos.h"

#include "DataSet.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDistribMedic.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Every query of this window goes through here, so dmConexao must already exist when the first one
// runs.
DbConnection& conexao() { return dmConexao->SQLConexao; }
// A null or invalid value becomes an empty string, so a null FREQ or VEZESDIA shows as a blank
// cell.
QString texto(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

} // namespace

// The patient and the warehouse are read from the dispensing once, here, and later changes on that
// screen are not followed. The dispensing pointer is kept without ownership and must outlive the
// dialog, because confirming writes into its data sets.
TFrmConsultasMedicamentos::TFrmConsultasMedicamentos(TfrmDistribMedic* distribuicao, QWidget* parent)
    : QDialog(parent), m_distrib(distribuicao)
{
    setObjectName(QStringLiteral("FrmConsultasMedicamentos"));
    setWindowTitle(QStringLiteral("Consultas de Medicamentos"));
    resize(720, 317);
    m_paciente = m_distrib->dbedtCodPac->text().trimmed();
    m_almoxarifado = m_distrib->cdsDistrMedic->FieldByName(QStringLiteral("ALMO"))->AsString();

    grdMedicamentos = componente<QTableWidget>(this, "grdMedicamentos");
    grdMedicamentos->setColumnCount(colTotal);
    grdMedicamentos->setHorizontalHeaderLabels({QStringLiteral("Selec."), QStringLiteral("Código"), QStringLiteral("Nome"),
                                                QStringLiteral("Posologia"), QStringLiteral("Quantidade"),
                                                QStringLiteral("Dias"), QString(), QString(), QString()});
    // Hidden but in use: the stored quantity and days give recalcula its ratio, and the stock
    // figure decides the row's colour and whether it can be ticked.
    for (int c : {colQtdGravada, colDiasGravados, colDisp}) grdMedicamentos->setColumnHidden(c, true);
    grdMedicamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMedicamentos->setTextElideMode(Qt::ElideRight);
    grdMedicamentos->horizontalHeader()->setSectionResizeMode(colNome, QHeaderView::Stretch);

    edtCodigo = componente<QLineEdit>(this, "edtCodigo");
    TFuncaoGeral::SomenteNumeros(edtCodigo, true);
    spbtnPesqMedic = botao<QToolButton>(this, "spbtnPesqMedic", QStringLiteral("..."));
    spbtnPesqMedic->setToolTip(QStringLiteral("Pesquisar as datas de agendamento de Consultas"));
    edtNome = componente<QLineEdit>(this, "edtNome");
    // Read-only because edtCodigoExit is what fills it, and btnIncluirItemClick takes a non-empty
    // name as proof that the code was found.
    edtNome->setReadOnly(true);
    edtEstoque = componente<QLineEdit>(this, "edtEstoque");
    edtEstoque->setReadOnly(true);
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    TFuncaoGeral::SomenteNumeros(edtQuant, true);
    edtDias = componente<QLineEdit>(this, "edtDias");
    TFuncaoGeral::SomenteNumeros(edtDias, true);
    edtPosologia = componente<QLineEdit>(this, "edtPosologia");
    edtPosologia->setMaxLength(30);
    btnIncluirItem = botao<QPushButton>(this, "btnIncluirItem", QStringLiteral("Item +"));
    btnExcluirItem = botao<QPushButton>(this, "btnExcluirItem", QStringLiteral("Item -"));
    btnIncluir = botao<QPushButton>(this, "btnIncluir", QStringLiteral("&Incluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* entrada = new QGridLayout;
    entrada->addWidget(rotulo(QStringLiteral("Código:"), edtCodigo, this), 0, 0);
    entrada->addWidget(edtCodigo, 0, 1);
    entrada->addWidget(spbtnPesqMedic, 0, 2);
    entrada->addWidget(edtNome, 0, 3, 1, 3);
    entrada->addWidget(rotulo(QStringLiteral("Em Estoque:"), edtEstoque, this), 0, 6);
    entrada->addWidget(edtEstoque, 0, 7);
    entrada->addWidget(rotulo(QStringLiteral("Quantidade:"), edtQuant, this), 1, 0);
    entrada->addWidget(edtQuant, 1, 1);
    entrada->addWidget(rotulo(QStringLiteral("Dias:"), edtDias, this), 1, 2);
    entrada->addWidget(edtDias, 1, 3);
    entrada->addWidget(rotulo(QStringLiteral("Posologia:"), edtPosologia, this), 1, 4);
    entrada->addWidget(edtPosologia, 1, 5);
    entrada->addWidget(btnIncluirItem, 1, 6);
    entrada->addWidget(btnExcluirItem, 1, 7);
    auto* v = new QVBoxLayout(this);
    v->addLayout(entrada);
    v->addWidget(grdMedicamentos, 1);
    v->addLayout(linhaDeBotoes({btnIncluir, btnFechar}));

    // Without the filter neither F2 and F3 nor the loss of focus would reach eventFilter, and a
    // typed code would never be looked up.
    edtCodigo->installEventFilter(this);
    connect(spbtnPesqMedic, &QToolButton::clicked, this, &TFrmConsultasMedicamentos::spbtnPesqMedicClick);
    connect(btnIncluirItem, &QPushButton::clicked, this, &TFrmConsultasMedicamentos::btnIncluirItemClick);
    connect(btnExcluirItem, &QPushButton::clicked, this, &TFrmConsultasMedicamentos::btnExcluirItemClick);
    connect(btnIncluir, &QPushButton::clicked, this, &TFrmConsultasMedicamentos::btnIncluirClick);
    // Closing leaves the dispensing untouched, but items added to or removed from PACMED stay that
    // way.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdMedicamentos, &QTableWidget::cellClicked, this, &TFrmConsultasMedicamentos::grdMedicamentosClick);
    // cellChanged also fires when the program itself changes a cell, not only when the user types.
    // Code that fills amount cells therefore raises m_recalculando first.
    connect(grdMedicamentos, &QTableWidget::cellChanged, this, &TFrmConsultasMedicamentos::recalcula);
}

// Leaving the code field runs the lookup, and the event still goes on to the base class. F2 is
// consumed after it has clicked the search button, while F3 opens the medicine form and then
// passes on like any other key.
bool TFrmConsultasMedicamentos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCodigo) {
        if (event->type() == QEvent::FocusOut) edtCodigoExit();
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_F2) {
                spbtnPesqMedic->click();
                return true;
            }
            if (k == Qt::Key_F3)
                TFuncaoConfig::AbreForm(QStringLiteral("frmMedicamento"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A position that holds no item reads as an empty string, so callers need no null test.
QString TFrmConsultasMedicamentos::celula(int linha, int coluna) const
{
    const QTableWidgetItem* i = grdMedicamentos->item(linha, coluna);
    return i ? i->text() : QString();
}

// Makes the item on first use, then sets text, flags and alignment again on each call. Every one
// of these changes can raise cellChanged and so reach recalcula.
void TFrmConsultasMedicamentos::defineCelula(int linha, int coluna, const QString& valor)
{
    auto* i = grdMedicamentos->item(linha, coluna);
    if (!i) {
        i = new QTableWidgetItem;
        grdMedicamentos->setItem(linha, coluna, i);
    }
    i->setText(valor);
    // Only the quantity and the days are typed in the grid.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A new table item is editable by default. Replacing the whole set of flags is what locks the
    // other columns.
    if (coluna == colQuantidade || coluna == colDias) f |= Qt::ItemIsEditable;
    i->setFlags(f);
    if (coluna == colCodigo) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (coluna == colQuantidade || coluna == colDias) i->setTextAlignment(Qt::AlignCenter);
}

// The list v starts at the code column, since the tick is passed apart. Column c therefore takes
// v[c - 1]: the code is v[0] and the stock figure v[7]. A list that is too short leaves blank
// cells at the end.
void TFrmConsultasMedicamentos::adicionaLinha(const QStringList& v, bool selecionada)
{
    // Held up to the end of the row, or the amount cells would start recalcula while the stored
    // amounts beside them are still missing.
    m_recalculando = true;
    const int r = grdMedicamentos->rowCount();
    grdMedicamentos->insertRow(r);
    defineCelula(r, colSelec, selecionada ? QStringLiteral("S") : QStringLiteral("N"));
    for (int c = colCodigo; c < colTotal; ++c) defineCelula(r, c, v.value(c - 1));
    // Rows without stock in red.
    const QColor cor = celula(r, colDisp) == QLatin1String("0") ? Qt::red : Qt::black;
    // Each column already has its item at this point, because the two steps above filled the tick
    // and then all the others.
    for (int c = 0; c < colTotal; ++c) grdMedicamentos->item(r, c)->setForeground(cor);
    m_recalculando = false;
}

// Rebuilds the grid from PACMED and drops ticks and amounts changed only on screen. The coalesce
// turns a medicine with no stock rows into 0 rather than null, which the comparison with "0" below
// depends on.
void TFrmConsultasMedicamentos::Carrega()
{
    grdMedicamentos->setRowCount(0);
    const auto linhas = conexao().select(
        QStringLiteral("select pm.CODMED, m.NOMEABR, pm.FREQ, pm.QUANT, pm.VEZESDIA, "
                       "coalesce((select sum(e.QT) from ESTMED e where e.COD = pm.CODMED and e.ALMO = ?), 0) "
                       "from PACMED pm join MEDIC m on m.COD = pm.CODMED where pm.CODPA = ? order by m.NOMEABR"),
        {m_almoxarifado.toLongLong(), m_paciente.toLongLong()});
    for (const QVariantList& l : linhas) {
        // The quantity is shown without decimals, so 30.0 becomes "30". A null quantity reads as
        // 0.
        const QString quant = QString::number(l.value(3).toDouble(), 'f', 0);
        const QString dias = texto(l.value(4));
        const QString disp = QString::number(l.value(5).toLongLong());
        // Quantity and days go in twice, first as the cells the user edits and then as the hidden
        // reference for the ratio. A stored 30 for 10 days gives "30", "10", "30", "10". Rows with
        // stock start ticked, the others do not.
        adicionaLinha({texto(l.value(0)), texto(l.value(1)), texto(l.value(2)), quant, dias, quant, dias, disp},
                      disp != QLatin1String("0"));
    }
    // An empty list disables the grid. btnIncluirItemClick enables it again with the first row it
    // adds.
    grdMedicamentos->setEnabled(grdMedicamentos->rowCount() > 0);
}

// The list is loaded before the dialog becomes visible. With AoExibir set, a zero timer waits for
// the event loop that exec starts, and so runs while the window is open.
void TFrmConsultasMedicamentos::Mostra()
{
    Carrega();
    if (AoExibir) {
        QTimer::singleShot(0, this, [this] {
            // Works on a copy, so the hook may replace or clear AoExibir while it is running.
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            // The hook may have closed the window itself. Rejecting only a visible window keeps
            // the result it chose.
            if (isVisible()) reject();
        });
    }
    exec();
}

// ---------------------------------------------------------------- the list

void TFrmConsultasMedicamentos::edtCodigoExit()
{
    // Name and stock are cleared before the lookup, so a blank or unknown code leaves the name
    // empty and btnIncluirItemClick then refuses the item.
    edtNome->clear();
    edtEstoque->clear();
    const QString codigo = edtCodigo->text().trimmed();
    if (codigo.isEmpty()) return;
    const QVariant nome = conexao().selectValue(QStringLiteral("select NOMEABR from MEDIC where COD = ?"), {codigo.toLongLong()});
    if (!nome.isValid()) return;
    edtNome->setText(texto(nome));
    // Only lots whose validity is later than today are summed. One that expires today is left out,
    // and so is one with no date, because a comparison with null is not true.
    const qint64 estoque = conexao()
                               .selectValue(QStringLiteral("select coalesce(sum(QT), 0) from ESTMED where COD = ? and ALMO = ? "
                                                           "and VALID > current_date"),
                                            {codigo.toLongLong(), m_almoxarifado.toLongLong()})
                               .toLongLong();
    edtEstoque->setText(QString::number(estoque));
    // This is only a notice. The medicine can still join the patient's list, since stock is not a
    // condition for that.
    if (estoque == 0) TFuncaoGeral::Mensagem(QStringLiteral("Medicamento SEM estoque"));
}

void TFrmConsultasMedicamentos::spbtnPesqMedicClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    pesquisa.AdicionaColuna(QStringLiteral("ESTRUTURADO"), QStringLiteral("Estruturado"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("NOMEABR"), QStringLiteral("Nome Abreviado"), QString(), 250);
    pesquisa.AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome Completo"), QString(), 250);
    // The left join keeps medicines without a class in the search.
    const QString cod = pesquisa.Pesquisa(
        QStringLiteral("Medicamentos"), QStringLiteral("COD"), QStringLiteral("NOMEABR"),
        QStringLiteral("select m.COD, cl.CODIGO as ESTRUTURADO, m.NOMEABR, m.NOME from MEDIC m "
                       "left join CLASS_MED cl on cl.CODRED = m.CLASSE order by m.NOMEABR"),
        false);
    if (cod.isEmpty()) return;
    // Setting the text does not raise a focus event, so the lookup has to be called by hand
    // afterwards.
    edtCodigo->setText(cod);
    edtCodigoExit();
}

// The checks run from the cheapest to those that need the database, and each one stops with its
// own message. The insert comes last, so a refused item leaves both PACMED and the grid unchanged.
void TFrmConsultasMedicamentos::btnIncluirItemClick()
{
    if (edtNome->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do medicamento inválido"), edtCodigo);
        return;
    }
    if (edtQuant->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não preenchida"), edtQuant);
        return;
    }
    if (edtDias->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Número de dias não preenchido"), edtDias);
        return;
    }
    // Patient first, medicine second. Both queries below and the first two columns of the insert
    // rely on this order.
    const QVariantList chave{m_paciente.toLongLong(), edtCodigo->text().trimmed().toLongLong()};
    // A valid result means that at least one row exists. The selected value itself is not used.
    if (conexao().selectValue(QStringLiteral("select 1 from PACXALE where PAC = ? and MED = ?"), chave).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("O paciente possui alergia a este medicamento"));
        return;
    }
    if (conexao().selectValue(QStringLiteral("select 1 from PACMED where CODPA = ? and CODMED = ?"), chave).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento já cadastrado"));
        return;
    }
    // Written at once: the list is kept whatever becomes of the dispensing.
    conexao().execute(QStringLiteral("insert into PACMED (CODPA, CODMED, QUANT, FREQ, VEZESDIA) values (?, ?, ?, ?, ?)"),
                      chave + QVariantList{edtQuant->text().trimmed().toInt(), edtPosologia->text(),
                                           edtDias->text().trimmed().toInt()});
    // The typed amounts also serve as the stored reference, just as Carrega does for rows read
    // from the table. Adding 20 for 5 days lets later edits in the grid keep 4 a day.
    adicionaLinha({edtCodigo->text().trimmed(), edtNome->text(), edtPosologia->text(), edtQuant->text().trimmed(),
                   edtDias->text().trimmed(), edtQuant->text().trimmed(), edtDias->text().trimmed(), edtEstoque->text()},
                  true);
    grdMedicamentos->setEnabled(true);
    // The name is cleared too, so the next item has to pass the code lookup again.
    for (QLineEdit* e : {edtCodigo, edtNome, edtEstoque, edtQuant, edtDias, edtPosologia}) e->clear();
    edtCodigo->setFocus(Qt::OtherFocusReason);
}

// Needs a current row, and with none Qt gives -1 and nothing happens. The stored row goes first
// and the grid row after it, because the medicine code is read from the grid.
void TFrmConsultasMedicamentos::btnExcluirItemClick()
{
    const int r = grdMedicamentos->currentRow();
    if (r < 0 || r >= grdMedicamentos->rowCount()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                         QStringLiteral("Deseja realmente remover ") + celula(r, colNome) + QStringLiteral("?"), mbYes | mbNo)
        == mbNo)
        return;
    TFuncaoConfig::ExecutaComando(QStringLiteral("delete from PACMED where CODPA = ? and CODMED = ?"), true,
                                  {m_paciente.toLongLong(), celula(r, colCodigo).toLongLong()});
    grdMedicamentos->removeRow(r);
}

// Only the tick column reacts. A ticked row is cleared, and an unticked one is ticked unless its
// stock figure is "0", in which case it stays at "N".
void TFrmConsultasMedicamentos::grdMedicamentosClick(int linha, int coluna)
{
    if (coluna != colSelec || linha < 0) return;
    const bool disponivel = celula(linha, colDisp) != QLatin1String("0");
    defineCelula(linha, colSelec,
                 celula(linha, colSelec) == QLatin1String("S") || !disponivel ? QStringLiteral("N") : QStringLiteral("S"));
}

// Keeps the stored proportion between quantity and days when either is edited. With 30 for 10 days
// stored, typing 60 sets 20 days, and typing 15 days sets 45. The ratio always comes from the
// hidden columns, so rounding does not build up over several edits.
void TFrmConsultasMedicamentos::recalcula(int linha, int coluna)
{
    // The flag stops the change made below from calling back into this method and overwriting the
    // cell the user has just typed.
    if (m_recalculando || (coluna != colQuantidade && coluna != colDias)) return;
    const double qtdGravada = celula(linha, colQtdGravada).toDouble();
    const double diasGravados = celula(linha, colDiasGravados).toDouble();
    if (celula(linha, colQuantidade).isEmpty() || celula(linha, colDias).isEmpty()) return;
    // A row stored with no quantity or no days has no ratio to keep.
    if (qtdGravada <= 0 || diasGravados <= 0) return;
    // Both values are above zero here, so the ratio can be used as a factor one way and as a
    // divisor the other.
    const double razao = diasGravados / qtdGravada;
    m_recalculando = true;
    if (coluna == colQuantidade)
        defineCelula(linha, colDias, QString::number(std::lround(celula(linha, colQuantidade).toDouble() * razao)));
    else
        defineCelula(linha, colQuantidade, QString::number(std::lround(celula(linha, colDias).toDouble() / razao)));
    m_recalculando = false;
}

// ---------------------------------------------------------------- into the dispensing

void TFrmConsultasMedicamentos::btnIncluirClick()
{
    // Runs in two passes so that a refusal in the last row cannot leave the earlier ones already
    // added. Any early return keeps the dialog open and the dispensing as it was.
    const int almo = m_almoxarifado.toInt();
    const QString retirMedic = m_distrib->RetirMedic.trimmed();
    // The session date is used to count the days since the last withdrawal, and the computer's
    // date stands in when there is none.
    const QDate hoje = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    // 1. Every selected row is checked before anything is added.
    for (int r = 0; r < grdMedicamentos->rowCount(); ++r) {
        if (celula(r, colSelec) != QLatin1String("S")) continue;
        const qint64 item = celula(r, colCodigo).toLongLong();
        // A medicine without a matching type gives no row. The text is then empty and the
        // prescription rule below does not apply.
        const QString tipo = texto(conexao().selectValue(
            QStringLiteral("select tn.NOME from MEDIC m join TAB_NOME tn on tn.SEQ = m.COD_TIPO_MEDICAMENTO where m.COD = ?"),
            {item}));
        // Stock is read again because the grid's figure dates from when the row was added. The
        // date condition is the same as in the lot query of step 2, so a quantity accepted here
        // can be covered there.
        const qint64 disponivel = conexao()
                                      .selectValue(QStringLiteral("select coalesce(sum(QT), 0) from ESTMED where COD = ? and "
                                                                  "ALMO = ? and VALID > current_date"),
                                                   {item, almo})
                                      .toLongLong();
        // For this type both the professional's name and the prescription number must be filled in
        // on the dispensing. One of them missing stops the whole operation.
        if (tipo.trimmed() == QStringLiteral("Psicotrópico")
            && (m_distrib->edtNomeServ->text().trimmed().isEmpty()
                || m_distrib->dbedtNrReceita->text().trimmed().isEmpty())) {
            TFuncaoGeral::Mensagem(QStringLiteral("Para medicamentos psicotrópicos antes devem ser preenchidos o número da "
                                                  "receita e o médico"));
            return;
        }
        const int quantidade = celula(r, colQuantidade).toInt();
        if (disponivel < quantidade) {
            TFuncaoGeral::Mensagem(QStringLiteral("Medicamento: ") + celula(r, colNome) + QStringLiteral("\r\nRequisitado: ")
                                   + QString::number(quantidade) + QStringLiteral("\r\nDisponivel: ")
                                   + QString::number(disponivel)
                                   + QStringLiteral("\r\nQuantidade requisitada maior que disponivel."));
            // The row is unticked, so confirming again goes on with the remaining ones.
            defineCelula(r, colSelec, QStringLiteral("N"));
            return;
        }
        // Only the latest dispensing of this medicine to this patient matters, hence the
        // descending date and the single row.
        const auto ultima = conexao().select(
            QStringLiteral("select first 1 d.DATA, d2.DIAS from DISTRIB d join DISTRIB2 d2 on d2.CODDISTR = d.COD "
                           "where d.CODPA = ? and d2.CODMED = ? order by d.DATA desc"),
            {m_paciente.toLongLong(), item});
        if (!ultima.isEmpty()) {
            const int dias = int(ultima[0][0].toDate().daysTo(hoje));
            // The days recorded with the last withdrawal decide, and the general setting counts
            // only when they are null. With 30 days recorded, a return after 20 days gives the
            // notice and one after 30 does not. The notice does not stop the operation.
            const bool avisa = ultima[0][1].isNull() ? (!retirMedic.isEmpty() && dias < retirMedic.toInt())
                                                     : dias < ultima[0][1].toInt();
            if (avisa)
                TFuncaoGeral::Mensagem(QStringLiteral("Medicamento ") + celula(r, colNome)
                                       + (dias == 0 ? QStringLiteral(" já retirado hoje.")
                                                    : QStringLiteral(" já retirado a ") + QString::number(dias)
                                                          + QStringLiteral(" dias atrás.")));
        }
    }
    // 2. The quantity taken from the lots with the earliest validity.
    for (int r = 0; r < grdMedicamentos->rowCount(); ++r) {
        if (celula(r, colSelec) != QLatin1String("S")) continue;
        int falta = celula(r, colQuantidade).toInt();
        // Ordering by validity is what makes the lot that expires first be used first.
        const auto lotes = conexao().select(
            QStringLiteral("select LOTE, VALID, QT from ESTMED where COD = ? and ALMO = ? and VALID > current_date and QT > 0 "
                           "order by VALID"),
            {celula(r, colCodigo).toLongLong(), almo});
        for (const QVariantList& l : lotes) {
            if (falta <= 0) break;
            // Takes what is still needed or what the lot has, whichever is less. For 50 with lots
            // of 20 and 100, the first part is 20 and the second 30, and the loop then ends.
            const int parte = std::min(falta, l.value(2).toInt());
            IncluiItemDistribuicao(l.value(0).toString(), r, parte, l.value(1).toDate());
            falta -= parte;
        }
    }
    // 3.
    accept();
}

// Merges the part into an item with the same medicine, lot and validity, or appends a new one. In
// both cases the record is left open until the common fields are filled and Post closes it.
void TFrmConsultasMedicamentos::IncluiItemDistribuicao(const QString& lote, int linha, int quantidade, const QDate& validade)
{
    TClientDataSet* cab = m_distrib->cdsDistrMedic;
    TClientDataSet* itens = m_distrib->cdsItens;
    if (!TFuncaoGeral::EmEdicao(cab)) cab->Edit();
    const int codigo = celula(linha, colCodigo).toInt();
    bool achou = false;
    for (int r = 0; r < itens->RecordCount() && !achou; ++r) {
        // All three values must match. Different lots of one medicine stay separate items, since
        // each is taken from its own stock row.
        if (itens->RowValue(r, itens->FieldByName(QStringLiteral("CODMED"))->Index()).toInt() != codigo) continue;
        if (itens->RowValue(r, itens->FieldByName(QStringLiteral("LOTE"))->Index()).toString() != lote) continue;
        if (itens->RowValue(r, itens->FieldByName(QStringLiteral("VALID"))->Index()).toDate() != validade) continue;
        // Rows count from 0 and record numbers from 1, so row 0 is record 1.
        itens->SetRecNo(r + 1);
        itens->Edit();
        // Adds to the quantity already there: an item of 10 that receives 5 more becomes 15.
        itens->SetValue(QStringLiteral("QTD"), itens->FieldByName(QStringLiteral("QTD"))->AsInteger() + quantidade);
        achou = true;
    }
    if (!achou) {
        itens->Append();
        itens->SetValue(QStringLiteral("QTD"), quantidade);
    }
    bool ok = false;
    // Text that is not a whole number is stored as 0 days.
    const int dias = celula(linha, colDias).toInt(&ok);
    // Code and warehouse come from the dispensing's header. For a merged item the identifying
    // fields get the same values again, while the days are replaced by those of this row.
    itens->SetValue(QStringLiteral("CODDISTR"), cab->FieldByName(QStringLiteral("COD"))->Value());
    itens->SetValue(QStringLiteral("NOMEABR"), celula(linha, colNome));
    itens->SetValue(QStringLiteral("CODMED"), codigo);
    itens->SetValue(QStringLiteral("LOTE"), lote);
    itens->SetValue(QStringLiteral("VALID"), validade);
    itens->SetValue(QStringLiteral("DIAS"), ok ? dias : 0);
    itens->SetValue(QStringLiteral("EXC"), 0);
    itens->SetValue(QStringLiteral("ALMO"), cab->FieldByName(QStringLiteral("ALMO"))->Value());
    itens->SetValue(QStringLiteral("USU"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    itens->Post();
}
