/*
 * Runs the window where holidays are listed, added and deleted, with the feriados table as the one
 * store and the grid as a view of it. The kind chosen in the radio group sets the date mask, the
 * way the date is checked and the value saved in feriado_fixo. Adding goes from validation to a
 * duplicate search to the insert; adding and deleting both end by rebuilding the grid from the
 * table. FormShow reads the permission first, and the handlers that write test the resulting
 * SomenteLeitura again before they act.
 */
#include "U_feriado.h"

#include "ClassRegistry.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UErroBanco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

REGISTRA_CLASSE(Tfrm_feriado);

namespace {

const QString crlf = QStringLiteral("\r\n");


// The list and the check of a fixed date both take their year from here, so they agree on what the
// current year is.
int anoAtual() { return TFuncaoGeral::DataSessao().year(); }

// Day, month and year typed in the masked date ("dd/mm" or "dd/mm/yyyy");
// 0 where the part is not a number.
int parte(const QString& texto, int inicio, int tamanho)
{
    // Blanks around the digits are dropped, so "5 " gives 5, but a gap between digits ("2 24")
    // fails the conversion and gives 0. For "25/12/2024", start 3 and length 2 give 12. The 0
    // needs no test of its own, because no QDate has day or month 0.
    bool ok = false;
    const int v = texto.mid(inicio, tamanho).trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

Tfrm_feriado::Tfrm_feriado(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_feriado"));
    setWindowTitle(QStringLiteral("Cadastro de Feriados"));
    montaTela();
    conecta();
}

void Tfrm_feriado::montaTela()
{
    edtDescricao = componente<QLineEdit>(this, "edtDescricao");
    edtDescricao->setMaxLength(50);
    lblDescricao = new QLabel(QStringLiteral("Descrição:"), this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lblDescricao->setBuddy(edtDescricao);

    rgTipo = componente<QGroupBox>(this, "rgTipo");
    rgTipo->setTitle(QStringLiteral("Tipo"));
    rbMovel = componente<QRadioButton>(rgTipo, "rbMovel");
    rbMovel->setText(QStringLiteral("Movel"));
    rbFixo = componente<QRadioButton>(rgTipo, "rbFixo");
    rbFixo->setText(QStringLiteral("Fixo"));
    // Set before rgTipoClick runs at the end of this method, since that call reads the checked
    // button to choose the first mask.
    rbFixo->setChecked(true);
    auto* tipos = new QHBoxLayout(rgTipo);
    tipos->addWidget(rbMovel);
    tipos->addWidget(rbFixo);

    medtData = componente<QLineEdit>(this, "medtData");
    lblData = new QLabel(QStringLiteral("Dia/Mês:"), this);
    lblData->setObjectName(QStringLiteral("lblData"));
    lblData->setBuddy(medtData);
    btnMais = componente<QPushButton>(this, "btnMais");
    btnMais->setText(QStringLiteral("Item"));
    btnMais->setToolTip(QStringLiteral("Incluir"));
    btnMais->setAccessibleName(QStringLiteral("Incluir item"));
    btnMenos = componente<QPushButton>(this, "btnMenos");
    btnMenos->setText(QStringLiteral("Item"));
    btnMenos->setToolTip(QStringLiteral("Excluir"));
    btnMenos->setAccessibleName(QStringLiteral("Excluir item"));

    sgFeriados = componente<QTableWidget>(this, "sgFeriados");
    sgFeriados->setColumnCount(3);
    sgFeriados->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Descrição do Feriado"), QString()});
    sgFeriados->setColumnWidth(0, 70);
    sgFeriados->setColumnWidth(1, 230);
    // The hidden third column carries the holiday's code, which btnMenosClick needs to delete the
    // right row; removing it would leave only date and description, which need not be unique.
    sgFeriados->setColumnHidden(2, true);
    sgFeriados->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgFeriados->setSelectionMode(QAbstractItemView::SingleSelection);
    sgFeriados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgFeriados->verticalHeader()->hide();

    btnFechar = componente<QPushButton>(this, "btnFechar");
    btnFechar->setText(QStringLiteral("Fechar"));

    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(lblDescricao);
    linha1->addWidget(edtDescricao);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(rgTipo);
    linha2->addWidget(lblData);
    linha2->addWidget(medtData);
    linha2->addWidget(btnMais);
    linha2->addStretch();
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(btnMenos);
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(linha1);
    principal->addLayout(linha2);
    principal->addWidget(sgFeriados);
    principal->addLayout(rodape);
    // Setting a button checked from code does not emit clicked, so the mask and label are set up
    // by hand here. It comes last because it uses medtData and lblData.
    rgTipoClick();
}

void Tfrm_feriado::conecta()
{
    // The signal is clicked, not toggled: one choice by the user gives one call, whereas toggled
    // would fire for both buttons.
    connect(rbMovel, &QRadioButton::clicked, this, &Tfrm_feriado::rgTipoClick);
    connect(rbFixo, &QRadioButton::clicked, this, &Tfrm_feriado::rgTipoClick);
    rbMovel->installEventFilter(this);
    rbFixo->installEventFilter(this);
    medtData->installEventFilter(this);
    connect(btnMais, &QPushButton::clicked, this, &Tfrm_feriado::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &Tfrm_feriado::btnMenosClick);
    connect(btnFechar, &QPushButton::clicked, this, &Tfrm_feriado::btnFecharClick);
}

bool Tfrm_feriado::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has already moved the focus when FocusOut arrives, so focusWidget() names the control
    // that receives it. The event is not consumed here; it goes on to the base class.
    if (event->type() == QEvent::FocusOut) {
        const bool saida = SaidaReal(event);
        if (saida && watched == medtData) medtDataExit();
        // Leaving the radio group (not moving between its buttons).
        if (saida && (watched == rbMovel || watched == rbFixo)) {
            QWidget* novo = QApplication::focusWidget();
            if (novo != rbMovel && novo != rbFixo) rgTipoClick();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Whatever is not "Movel" counts as fixed. The result is also written to feriado_fixo as it
// stands, so these numbers must stay in step with the "feriado_fixo = 1" of MontaLista.
int Tfrm_feriado::TipoSelecionado() const { return rbMovel->isChecked() ? 0 : 1; }

void Tfrm_feriado::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // A read-only row shows the holidays and takes nothing new.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(QString::fromLatin1(metaObject()->className()),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    // The casts give the braced list one element type; without them the loop over different widget
    // classes would not compile.
    for (QWidget* w : {static_cast<QWidget*>(btnMais), static_cast<QWidget*>(btnMenos), static_cast<QWidget*>(rgTipo)})
        w->setEnabled(!SomenteLeitura);
    // The edits become read-only rather than disabled, so their text can still be selected and
    // copied.
    edtDescricao->setReadOnly(SomenteLeitura);
    medtData->setReadOnly(SomenteLeitura);
    MontaLista();
}

void Tfrm_feriado::MontaLista()
{
    // Dates are built here, not by a cast in the query: a fixed 29/02 kept
    // from earlier data would make the whole query fail in a common year.
    struct Linha {
        QDate data;
        qint64 cod;
        QString descricao;
    };
    // Read once, so the query and the dates built below use the same year even if it changes in
    // between.
    const int ano = anoAtual();
    // Movable holidays come in through their own year, fixed ones through the flag whatever the
    // year. The rows are left in dmGeral->SDS1, a dataset shared with other calls, so they are
    // copied out and it is closed before the grid is filled.
    TFuncaoGeral::AbreSQL1(QStringLiteral(" select f.cod, f.dia, f.mes,  f.ano,f.descricao,f.feriado_fixo "
                                          " from feriados f where (f.ano = ?) or (f.feriado_fixo = 1) "),
                           {ano});
    QVector<Linha> linhas;
    TClientDataSet* ds = dmGeral->SDS1;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const TField* a = ds->FieldByName(QStringLiteral("ANO"));
        // insereFeriado stores no year for a fixed holiday, so the current one is put in: day 25,
        // month 12 and a null year show as 25/12/2025 when the year is 2025.
        const QDate d(a->IsNull() ? ano : a->AsInteger(), ds->FieldByName(QStringLiteral("MES"))->AsInteger(),
                      ds->FieldByName(QStringLiteral("DIA"))->AsInteger());
        // A row that forms no date is left out of the grid but stays in the table: a fixed 29/02
        // is missing in 2025 and appears again in 2028.
        if (!d.isValid()) continue;
        linhas.append({d, ds->FieldByName(QStringLiteral("COD"))->AsLargeInt(),
                       ds->FieldByName(QStringLiteral("DESCRICAO"))->AsString()});
    }
    ds->Close();
    // Sorting is done on the QDate, as the formatted text would order by day first. Holidays on
    // the same date follow their code.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& x, const Linha& y) {
        return x.data != y.data ? x.data < y.data : x.cod < y.cod;
    });
    sgFeriados->clearContents();
    sgFeriados->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        sgFeriados->setItem(i, 0, new QTableWidgetItem(TFuncaoGeral::FormataData(linhas[i].data)));
        sgFeriados->setItem(i, 1, new QTableWidgetItem(linhas[i].descricao));
        sgFeriados->setItem(i, 2, new QTableWidgetItem(QString::number(linhas[i].cod)));
    }
    // Gives btnMenosClick a current row from the start; with an empty grid currentRow() stays at
    // -1 and that handler returns.
    if (!linhas.isEmpty()) sgFeriados->selectRow(0);
}

void Tfrm_feriado::rgTipoClick()
{
    // The typed date is dropped at each call, including when the focus leaves the radio group, so
    // a day and month entered under one mask are never carried into the other.
    medtData->clear();
    if (TipoSelecionado() == 0) {
        medtData->setInputMask(QStringLiteral("99/99/9999;_"));
        lblData->setText(QStringLiteral("Data:"));
    } else {
        medtData->setInputMask(QStringLiteral("99/99;_"));
        lblData->setText(QStringLiteral("Dia/Mês:"));
    }
}

void Tfrm_feriado::medtDataExit() {}

void Tfrm_feriado::btnMaisClick()
{
    if (SomenteLeitura) return;
    // 1.
    const QString descricao = edtDescricao->text().trimmed();
    if (descricao.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Descrição Vazio!"), edtDescricao);
        return;
    }
    // displayText() keeps the unfilled places, while text() would drop them and shift the parts.
    // With the places kept, the day is at 0, the month at 3 and the year at 6, however little was
    // typed.
    const QString texto = medtData->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    // An untouched mask still holds its slashes, so the text is never empty; looking for a digit
    // tells whether anything was entered.
    if (!texto.contains(QRegularExpression(QStringLiteral("\\d")))) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Data Vazio!"), medtData);
        return;
    }
    // 2. A fixed holiday must exist in every year: 29/02 is refused, as it
    // would not exist in common years.
    const int tipo = TipoSelecionado();
    const int dia = parte(texto, 0, 2);
    const int mes = parte(texto, 3, 2);
    const int ano = tipo == 0 ? parte(texto, 6, 4) : 0;
    // The lower limit refuses a year typed in part: "25" reads as 25, which QDate alone would
    // accept. For a fixed date, 2001 stands for a common year, so 29/02 is refused even when the
    // current year is a leap year.
    const bool valida = tipo == 0 ? (ano >= 1000 && QDate(ano, mes, dia).isValid())
                                  : (QDate(anoAtual(), mes, dia).isValid() && QDate(2001, mes, dia).isValid());
    if (!valida) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida!"), medtData);
        return;
    }
    // 3.
    QString sql = QStringLiteral("select f.cod from feriados f where f.dia = ? and f.mes = ? and f.feriado_fixo = ?");
    // The order must follow the question marks in the statement. The kind is part of the search,
    // so a fixed 25/12 does not block a movable 25/12/2025, and the year is compared for movable
    // holidays only.
    QVariantList valores{dia, mes, tipo};
    if (tipo == 0) {
        sql += QStringLiteral(" and f.ano = ?");
        valores << ano;
    }
    if (TFuncaoGeral::AbreSQL1(sql, valores) > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Feriado Ja Cadastrado!"), medtData);
        return;
    }
    // 4.
    insereFeriado(descricao, dia, mes, tipo == 0 ? QVariant(ano) : QVariant(), tipo);
    // 5.
    MontaLista();
    medtData->clear();
    edtDescricao->clear();
    edtDescricao->setFocus(Qt::OtherFocusReason);
}

void Tfrm_feriado::insereFeriado(const QString& descricao, int dia, int mes, const QVariant& ano, int fixo)
{
    const QString sql = QStringLiteral("insert into feriados (cod, descricao,dia, mes, ano, feriado_fixo) "
                                       "values (?, ?, ?, ?, ?, ?)");
    // Next code is max + 1: when another workstation saved under the same
    // code meanwhile, the holiday takes the next one.
    for (int tentativa = 1;; ++tentativa) {
        // Asked again on each pass, since the code that has just collided would collide again.
        const int cod = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("FERIADOS"), QStringLiteral("COD"));
        std::unique_ptr<DbTransaction> tr;
        try {
            tr = dmConexao->SQLConexao.startTransaction();
            tr->execute(sql, {cod, descricao, dia, mes, ano.isValid() ? ano : QVariant(), fixo});
            tr->commit();
            return;
        } catch (const DbError& e) {
            // tr is still null when starting the transaction itself failed. An error during
            // rollback is swallowed so that the first error is the one reported.
            if (tr && tr->isActive()) {
                try {
                    tr->rollback();
                } catch (...) {
                }
            }
            // Four collisions are retried; the fifth, or an error of another kind, is shown to the
            // user. Abort then leaves by exception, so btnMaisClick does not reach its clearing
            // and the typed values stay in the edits.
            if (e.isUniqueViolation() && tentativa < 5) continue;
            TFuncaoGeral::Mensagem(ErroBanco::Comando(e, sql));
            Abort();
        }
    }
}

void Tfrm_feriado::btnMenosClick()
{
    if (SomenteLeitura) return;
    const int linha = sgFeriados->currentRow();
    if (linha < 0 || !sgFeriados->item(linha, 2)) return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    // Deletes by code, not by date. A fixed holiday is a single row, so it disappears from all
    // years at once.
    TFuncaoConfig::ExecutaComando(QStringLiteral("delete from feriados where cod = ?"), true,
                                  {sgFeriados->item(linha, 2)->text().toLongLong()});
    MontaLista();
    TFuncaoGeral::Mensagem(QStringLiteral("Excluído com Sucesso!"));
}

void Tfrm_feriado::btnFecharClick() { fechaJanela(); }
