/*
 * Lists the calendar's vaccine doses that active, living patients have not received, either
 * overdue or still to come at a date typed in the window. The window's choices become one SQL
 * text, a positional parameter list and a sort order. TFonteVacinasAtrasadas runs the statement,
 * sorts the rows in memory or through a temporary file, and hands them one by one to the report
 * that btnImprimeClick renders. The check box for the break decides both the report class and the
 * sort order, and the two must agree. The select list, the row builder and the field names are
 * tied together by position.
 */
#include "USel_VacinasAtrasadas.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataSet.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "URel_VacinAtras.h"
#include "UTipoDose.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDataStream>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

REGISTRA_CLASSE(TfrmSel_VacinasAtrasadas);

namespace {

// The field starts disabled because its check box starts unticked; the toggled handlers set up in
// the constructor pass later changes to HabilitaEdit.
QLineEdit* lista(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    ListaCodigos::Prepara(e, true);
    e->setEnabled(false);
    return e;
}

// Each button's id is its position in textos, and btnImprimeClick relies on that: it indexes the
// sort orders with the id of rgOrdem and compares that of rgSexo with 1 and 2. textos must hold at
// least one item, since button 0 is ticked unconditionally. The new box comes back through caixa
// so that the caller can place it.
QButtonGroup* radios(QWidget* parent, const QString& titulo, const QStringList& textos, QGroupBox*& caixa)
{
    caixa = new QGroupBox(titulo, parent);
    auto* h = new QHBoxLayout(caixa);
    auto* g = new QButtonGroup(caixa);
    for (int i = 0; i < textos.size(); ++i) {
        auto* r = new QRadioButton(textos[i], caixa);
        g->addButton(r, i);
        h->addWidget(r);
    }
    g->button(0)->setChecked(true);
    return g;
}

// The report's rows, with the fields of the layouts
// (DefineCamposVacinasAtrasadas) as the dataset held them: texts cut to
// their size, the days late and the dose's name; in the layout's order
// (the fields of ordem, then the order they were read in). The rows are read
// and sorted in runs of a bounded size that wait in a temporary file, then
// merged as the report asks for them, so a report of any size holds one run.
class TFonteVacinasAtrasadas : public TReportSource {
public:
    // campos is used only here, to copy the field names, so its fields must be defined beforehand.
    // st is kept by reference and must live until le() has finished. Each name in ordem has to be
    // a field of campos, because menor uses the resulting index without a check.
    TFonteVacinasAtrasadas(DbStatement& st, const TClientDataSet& campos, const QString& ordem, const QDate& referencia)
        : m_st(st), m_referencia(referencia)
    {
        for (const auto& f : campos.Fields()) m_nomes << f->FieldName;
        for (const QString& campo : ordem.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            m_chaves << int(m_nomes.indexOf(campo));
        for (int i = 0; i < kCampos; ++i) m_indices[i] = int(m_nomes.indexOf(QLatin1String(kNomesCampos[i])));
    }
    QStringList fieldNames() const override { return m_nomes; }
    // Reads every row of the statement into the sorted runs; false when it
    // brings none.
    bool le()
    {
        // A second call reads nothing and repeats the first answer. This lets the caller test for
        // rows before rendering, while next() can still call le() by itself.
        if (m_lido) return m_posicao > 0;
        m_lido = true;
        m_st.open();
        while (m_st.fetch()) {
            ++m_posicao;
            m_linhas.push_back(monta(m_st.row()));
            // With 60000 rows, two runs of 25000 are written here and the last 10000 rows are
            // written after the loop. With 24999 rows or fewer nothing is written and the file is
            // never opened.
            if (int(m_linhas.size()) >= kLinhasPorTrecho) gravaTrecho();
        }
        m_st.closeCursor();
        // An unopened file means that everything fitted in one run: sorting in memory is enough,
        // and next() takes its rows from m_linhas.
        if (!m_arquivo.isOpen()) {
            ordena();
            return m_posicao > 0;
        }
        if (!m_linhas.empty()) gravaTrecho();
        // The merge needs only the runs' buffers, so the memory of the last batch is given back
        // before those buffers grow.
        m_linhas.clear();
        m_linhas.shrink_to_fit();
        // Shares the 2 MiB among the runs, within 4 and 32 KiB each: 10 runs read 32 KiB at a
        // time, 100 runs read 20971 bytes, and 512 or more read 4 KiB. The division cannot be by
        // zero, as an open file implies at least one run.
        m_leitura = std::clamp<qint64>(kBufferMescla / qint64(m_trechos.size()), kBufferTrechoMinimo, kBufferTrecho);
        for (size_t i = 0; i < m_trechos.size(); ++i)
            if (leLinha(m_trechos[i])) m_fila.push_back(int(i));
        // The standard heap keeps its greatest element on top, so the comparison swaps its
        // arguments to bring the least row there. proximaDoArquivo must use the same comparison,
        // or the heap order breaks.
        std::make_heap(m_fila.begin(), m_fila.end(),
                       [this](int a, int b) { return menor(m_trechos[size_t(b)].linha, m_trechos[size_t(a)].linha); });
        return m_posicao > 0;
    }
    // Forward only: the in-memory path moves each row out of m_linhas and the merge discards what
    // it has consumed, so the rows can be walked once.
    bool next() override
    {
        if (!m_lido) le();
        if (m_arquivo.isOpen()) return proximaDoArquivo();
        if (m_posMemoria >= qsizetype(m_linhas.size())) return false;
        m_atual = std::move(m_linhas[size_t(m_posMemoria++)]);
        return true;
    }
    // column follows the order of the dataset's fields, as in fieldNames(). Before the first
    // next(), or for a column out of range, the result is an invalid QVariant.
    QVariant value(int column) const override { return m_atual.valores.value(column); }

private:
    // The layouts' fields this source fills, found once by name.
    enum Campo { cCodpac, cNomepac, cCodvac, cNomevac, cNascto, cNomebairro, cNomerua, cNumero, cFone, cCelular, cDias,
                 cNomedose, cEndereco, kCampos };
    // Must stay in the order of Campo, since the constructor looks up entry i for the enum value
    // i.
    static constexpr const char* kNomesCampos[kCampos] = {"CODPAC", "NOMEPAC", "CODVAC", "NOMEVAC", "NASCTO", "NOMEBAIRRO", "NOMERUA",
                                                          "NUMERO", "FONE", "CELULAR", "DIAS", "NOMEDOSE", "ENDERECO"};
    // Column of each Campo in m_nomes, or -1 when the dataset has no such field; monta then drops
    // the value.
    int m_indices[kCampos] = {};

    struct Linha {
        QVector<QVariant> valores;
        // Position in which the row was read, starting at 1; it settles ties between equal keys.
        qint64 ordem = 0;
    };
    // One sorted run. While it is being merged, inicio moves forward to the next byte not yet read
    // from the file, so fim - inicio is what remains there. buffer holds the bytes already read,
    // those before pos are consumed, and linha is the run's current least row.
    struct Trecho {
        qint64 inicio = 0, fim = 0;   // bytes of the run in the file
        QByteArray buffer;
        qsizetype pos = 0;
        Linha linha;
    };
    static constexpr int kLinhasPorTrecho = 25000;
    static constexpr qint64 kBufferTrecho = 32 * 1024;
    // What the merge reads ahead of all the runs together: many runs read
    // less of each at a time, so the merge holds the same however long the
    // report.
    static constexpr qint64 kBufferMescla = 2 * 1024 * 1024;
    static constexpr qint64 kBufferTrechoMinimo = 4 * 1024;
    qint64 m_leitura = kBufferTrecho;

    // Strict ordering by the keys in turn, with null before any value. Texts compare by character
    // code, case-sensitively, so "Z" comes before "a", and codes kept as text put "10" before "9";
    // that still keeps equal codes together, which is what a break needs.
    bool menor(const Linha& a, const Linha& b) const
    {
        for (int k : m_chaves) {
            const QVariant& x = a.valores[k];
            const QVariant& y = b.valores[k];
            if (x.isNull() != y.isNull()) return x.isNull();
            if (x.typeId() == QMetaType::QString && y.typeId() == QMetaType::QString) {
                const int c = QString::compare(*static_cast<const QString*>(x.constData()),
                                               *static_cast<const QString*>(y.constData()));
                if (c != 0) return c < 0;
                continue;
            }
            const auto c = QVariant::compare(x, y);
            if (c == QPartialOrdering::Less) return true;
            if (c == QPartialOrdering::Greater) return false;
        }
        // std::sort does not preserve the order of equal elements, and equal rows may also sit in
        // different runs. The read position makes the result the same in both paths.
        return a.ordem < b.ordem;
    }
    // Reads the columns by their position in the select of btnImprimeClick, from 0 for the
    // patient's code to 11 for the vaccine's name. A change to that list has to be matched here.
    // Sorting happens after this step, so it sees the texts already cut.
    Linha monta(const QVariantList& c)
    {
        Linha l;
        l.ordem = m_posicao;
        l.valores.resize(m_nomes.size());
        auto valor = [&](Campo campo, const QVariant& v) {
            const int i = m_indices[campo];
            if (i >= 0) l.valores[i] = v;
        };
        const QDate nasc = c[2].toDate();
        const int tipo = c[9].toInt();
        // The same month formula as the SQL filter, with integer division; a null calendar age
        // reads as 0, like the coalesce there. Someone 366 days old gives 366 * 12 / 365 = 12
        // months, and a dose due at 9 months leaves a difference of 3.
        const qint64 diferenca = nasc.daysTo(m_referencia) * 12 / 365 - c[10].toLongLong();
        const QString nomeDose = tipo >= TTiposDose::Primeiro && tipo <= TTiposDose::Ultimo ? TTiposDose::Nome(tipo)
                                                                                           : QStringLiteral("Não Inform.");
        valor(cCodpac, QString::number(c[0].toLongLong()));
        valor(cNomepac, c[1].toString().left(40));
        valor(cCodvac, QString::number(c[8].toLongLong()));
        valor(cNomevac, c[11].toString().left(30));
        valor(cNascto, nasc);
        valor(cNomebairro, c[5].toString().left(30));
        valor(cNomerua, c[4].toString().left(30));
        valor(cNumero, c[3].toString().left(20));
        valor(cFone, c[6].toString().left(20));
        valor(cCelular, c[7].toString().left(20));
        // Counts a month as 30 days, so a difference of 3 shows 90. With "Vencidas" off the
        // difference is negative, and abs turns it into the days still to wait. The filter
        // excludes equal months, so the least value is 30.
        valor(cDias, int(std::abs(diferenca) * 30));
        valor(cNomedose, nomeDose.left(20));
        valor(cEndereco,
              (c[4].toString() + QStringLiteral(", ") + c[3].toString() + QStringLiteral(" - ") + c[5].toString()).left(80));
        return l;
    }
    void ordena()
    {
        std::sort(m_linhas.begin(), m_linhas.end(), [this](const Linha& a, const Linha& b) { return menor(a, b); });
    }
    // Sorts the rows held, appends them to the file as one run and empties m_linhas. All runs are
    // written before any is read, so the file position is still at the end of the previous run and
    // marks the start of this one.
    void gravaTrecho()
    {
        ordena();
        if (!m_arquivo.isOpen() && !m_arquivo.open()) falhaArquivo();
        Trecho t;
        t.inicio = m_arquivo.pos();
        QByteArray bloco;
        for (const Linha& l : m_linhas) {
            const qsizetype inicio = bloco.size();
            // Leaves room for the row's length, which is known only after encoding and is then
            // copied into the gap. leLinha needs it to know how many bytes to have in the buffer
            // before decoding.
            bloco.resize(inicio + qsizetype(sizeof(quint32)));
            codifica(bloco, l);
            const quint32 tamanho = quint32(bloco.size() - inicio - qsizetype(sizeof(quint32)));
            std::memcpy(bloco.data() + inicio, &tamanho, sizeof tamanho);
            // Whole rows are gathered up to about 32 KiB per write, which avoids one small write
            // for every row.
            if (bloco.size() >= kBufferTrecho) {
                if (m_arquivo.write(bloco) != bloco.size()) falhaArquivo();
                bloco.clear();
            }
        }
        if (!bloco.isEmpty() && m_arquivo.write(bloco) != bloco.size()) falhaArquivo();
        t.fim = m_arquivo.pos();
        m_trechos.push_back(std::move(t));
        m_linhas.clear();
    }
    // A row in the run file: its read position, then each value as a kind
    // byte and its bytes (texts in UTF-8); what is neither text, date, whole
    // number nor empty goes through QDataStream.
    enum Tipo : char { tVazio, tTexto, tInteiro, tData, tOutro };
    // Copies the value's bytes as they lie in memory, in the machine's own byte order. That is
    // enough here, because the same process reads the file back through tira.
    template <class T>
    static void poe(QByteArray& b, T v)
    {
        b.append(reinterpret_cast<const char*>(&v), qsizetype(sizeof v));
    }
    // Takes a value written by poe and moves p past it. T must be the exact type that was written,
    // and too few bytes before fim raise the error instead of reading beyond the row.
    template <class T>
    static T tira(const char*& p, const char* fim)
    {
        T v{};
        if (fim - p < qsizetype(sizeof v)) falhaArquivo();
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    }
    // Must mirror decodifica in order and widths. After the read position and the number of
    // values, an empty value takes 1 byte, an int 5, a date 9, and the text "Ana" 8: its kind, a
    // 4-byte length and 3 bytes.
    static void codifica(QByteArray& b, const Linha& l)
    {
        poe(b, l.ordem);
        poe(b, quint32(l.valores.size()));
        for (const QVariant& v : l.valores) {
            switch (v.typeId()) {
            case QMetaType::UnknownType:
                b.append(char(tVazio));
                break;
            case QMetaType::QString: {
                const QByteArray u = static_cast<const QString*>(v.constData())->toUtf8();
                b.append(char(tTexto));
                poe(b, quint32(u.size()));
                b.append(u);
                break;
            }
            case QMetaType::Int:
                b.append(char(tInteiro));
                poe(b, qint32(v.toInt()));
                break;
            case QMetaType::QDate:
                b.append(char(tData));
                poe(b, qint64(v.toDate().toJulianDay()));
                break;
            // Keeps the format open to other types. monta produces only texts, ints, dates and
            // unfilled fields; a 64-bit integer, for instance, would come through here, since only
            // QMetaType::Int has the short form.
            default: {
                QByteArray dados;
                QDataStream out(&dados, QIODevice::WriteOnly);
                out << v;
                b.append(char(tOutro));
                poe(b, quint32(dados.size()));
                b.append(dados);
            }
            }
        }
    }
    // Fills l in place, so the run's linha is reused from row to row. Each length is checked
    // against fim before its bytes are used, and an unknown kind raises the error.
    static void decodifica(const char* p, const char* fim, Linha& l)
    {
        l.ordem = tira<qint64>(p, fim);
        const quint32 n = tira<quint32>(p, fim);
        l.valores.resize(qsizetype(n));
        for (quint32 i = 0; i < n; ++i) {
            if (p >= fim) falhaArquivo();
            const char tipo = *p++;
            QVariant& v = l.valores[qsizetype(i)];
            switch (tipo) {
            case tVazio:
                v = QVariant();
                break;
            case tTexto: {
                const quint32 t = tira<quint32>(p, fim);
                if (fim - p < qsizetype(t)) falhaArquivo();
                v = QString::fromUtf8(p, qsizetype(t));
                p += t;
                break;
            }
            case tInteiro:
                v = int(tira<qint32>(p, fim));
                break;
            case tData:
                v = QDate::fromJulianDay(tira<qint64>(p, fim));
                break;
            case tOutro: {
                const quint32 t = tira<quint32>(p, fim);
                if (fim - p < qsizetype(t)) falhaArquivo();
                // fromRawData does not copy: the bytes still belong to the run's buffer, which
                // stays unchanged until this row is decoded.
                QDataStream in(QByteArray::fromRawData(p, qsizetype(t)));
                in >> v;
                p += t;
                break;
            }
            default:
                falhaArquivo();
            }
        }
    }
    // Shared by the writing, reading and decoding steps. Being noreturn, it lets callers go on
    // without a return value after it.
    [[noreturn]] static void falhaArquivo()
    {
        throw DbError(QStringLiteral("Não foi possível gravar o arquivo temporário do relatório."));
    }
    // The next row of a run into its linha; false at the run's end.
    bool leLinha(Trecho& t)
    {
        // Makes n unread bytes available from pos. Consumed bytes are dropped first, then one read
        // brings m_leitura bytes, or more if the row needs it, but never past the run's end: with
        // 10 bytes held and a row of 40000, it asks for 39990. False means that the run has too
        // few bytes left.
        auto garante = [&](qsizetype n) {
            if (t.buffer.size() - t.pos >= n) return true;
            t.buffer.remove(0, t.pos);
            t.pos = 0;
            const qint64 falta = qMin(t.fim - t.inicio, qMax<qint64>(m_leitura, n - t.buffer.size()));
            if (falta <= 0) return t.buffer.size() >= n;
            // All runs share one file and the merge jumps between them, so the position must be
            // set before each read.
            if (!m_arquivo.seek(t.inicio)) falhaArquivo();
            const QByteArray lido = m_arquivo.read(falta);
            if (lido.size() != falta) falhaArquivo();
            t.inicio += falta;
            t.buffer += lido;
            return t.buffer.size() >= n;
        };
        // Having no length left to read is the normal end of a run. Once a length has been read,
        // though, its row must be complete, so a shortfall there is an error.
        if (!garante(qsizetype(sizeof(quint32)))) return false;
        quint32 tamanho = 0;
        std::memcpy(&tamanho, t.buffer.constData() + t.pos, sizeof tamanho);
        t.pos += qsizetype(sizeof tamanho);
        if (!garante(qsizetype(tamanho))) falhaArquivo();
        // The pointers are taken only after garante, which may have moved the buffer's contents.
        decodifica(t.buffer.constData() + t.pos, t.buffer.constData() + t.pos + tamanho, t.linha);
        t.pos += qsizetype(tamanho);
        return true;
    }
    // One step of the merge: takes the least of the runs' current rows, then replaces it with the
    // next row of the same run. With runs holding 1, 4 and 2, 3, the rows leave as 1, 2, 3, 4.
    bool proximaDoArquivo()
    {
        if (m_fila.empty()) return false;
        auto maior = [this](int a, int b) { return menor(m_trechos[size_t(b)].linha, m_trechos[size_t(a)].linha); };
        // pop_heap only moves the least run's index to the back of m_fila. That slot is either
        // pushed again once the run has a new row or removed when the run is exhausted.
        std::pop_heap(m_fila.begin(), m_fila.end(), maior);
        Trecho& t = m_trechos[size_t(m_fila.back())];
        // Copied before leLinha, which overwrites t.linha with the run's next row.
        m_atual = t.linha;
        if (leLinha(t)) std::push_heap(m_fila.begin(), m_fila.end(), maior);
        else m_fila.pop_back();
        return true;
    }

    DbStatement& m_st;
    QDate m_referencia;
    QStringList m_nomes;
    // Column numbers of the sort keys, the most significant first.
    QVector<int> m_chaves;
    bool m_lido = false;
    // Rows read so far; it also numbers each row and tells le() whether there were any.
    int m_posicao = 0;
    std::vector<Linha> m_linhas;
    // Next row to hand out from m_linhas when no file was needed.
    qsizetype m_posMemoria = 0;
    QTemporaryFile m_arquivo;
    std::vector<Trecho> m_trechos;
    std::vector<int> m_fila;        // heap of the runs with a row left, least row on top
    Linha m_atual;
};

} // namespace

TfrmSel_VacinasAtrasadas::TfrmSel_VacinasAtrasadas(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSel_VacinasAtrasadas"));
    setWindowTitle(QStringLiteral("Vacinas Atrasadas"));
    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    ck_paciente = componente<QCheckBox>(selecao, "ck_paciente");
    ck_paciente->setText(QStringLiteral("Paciente:"));
    edt_paciente = lista(selecao, "edt_paciente");
    edt_paciente->setAccessibleName(QStringLiteral("Paciente (códigos)"));
    spbtnPesqPac = botao<QPushButton>(selecao, "spbtnPesqPac", QStringLiteral("..."));
    spbtnPesqPac->setAccessibleName(QStringLiteral("Pesquisar paciente"));
    ck_vacina = componente<QCheckBox>(selecao, "ck_vacina");
    ck_vacina->setText(QStringLiteral("Vacinas:"));
    edt_vacina = lista(selecao, "edt_vacina");
    edt_vacina->setAccessibleName(QStringLiteral("Vacinas (códigos)"));
    spbtnPesqVac = botao<QPushButton>(selecao, "spbtnPesqVac", QStringLiteral("..."));
    spbtnPesqVac->setAccessibleName(QStringLiteral("Pesquisar vacina"));
    ChkBoxIdade = componente<QCheckBox>(selecao, "ChkBoxIdade");
    ChkBoxIdade->setText(QStringLiteral("Idade: "));
    EdtIdadInic = componente<QLineEdit>(selecao, "EdtIdadInic");
    EdtIdadInic->setAccessibleName(QStringLiteral("Idade inicial"));
    EdtIdadInic->setMaxLength(2);
    EdtIdadFim = componente<QLineEdit>(selecao, "EdtIdadFim");
    EdtIdadFim->setAccessibleName(QStringLiteral("Idade final"));
    EdtIdadFim->setMaxLength(3);
    for (QLineEdit* e : {EdtIdadInic, EdtIdadFim}) {
        // Digits only, but an empty field is accepted too, so btnImprimeClick tests for empty text
        // before it uses the ages.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        e->setMaximumWidth(50);
        e->setEnabled(false);
    }
    edtDtEmissao = componente<QLineEdit>(selecao, "edtDtEmissao");
    edtDtEmissao->setInputMask(QStringLiteral("99/99/9999;_"));
    edtDtEmissao->setMaximumWidth(100);
    QGroupBox* gOrdem = nullptr;
    QGroupBox* gSexo = nullptr;
    rgOrdem = radios(this, QStringLiteral(" Ordenar por "),
                     {QStringLiteral("Nome Pac."), QStringLiteral("Endereço"), QStringLiteral("Dt Nascto")}, gOrdem);
    rgSexo = radios(this, QStringLiteral(" Sexo "), {QStringLiteral("Ambos"), QStringLiteral("Masculino"), QStringLiteral("Feminino")}, gSexo);
    chkVencidas = componente<QCheckBox>(this, "chkVencidas");
    chkVencidas->setText(QStringLiteral("Vencidas"));
    chkVencidas->setToolTip(QStringLiteral("Já passou a data de aplicação"));
    chkVencidas->setChecked(true);
    chkQuebra = componente<QCheckBox>(this, "chkQuebra");
    chkQuebra->setText(QStringLiteral("Por Vacina"));
    chkQuebra->setToolTip(QStringLiteral("Quebra por Vacina"));
    chkQuebra->setChecked(true);
    prgbarEstoque = componente<QProgressBar>(this, "prgbarEstoque");
    prgbarEstoque->hide();
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    // Without a focus policy, a click on these buttons does not take the focus from the list being
    // typed, and Tab skips them; F2 in the list does the same from the keyboard.
    for (QPushButton* b : {spbtnPesqPac, spbtnPesqVac}) b->setFocusPolicy(Qt::NoFocus);

    auto* g = new QGridLayout(selecao);
    g->addWidget(ck_paciente, 0, 0);
    g->addWidget(edt_paciente, 0, 1, 1, 3);
    g->addWidget(spbtnPesqPac, 0, 4);
    g->addWidget(ck_vacina, 1, 0);
    g->addWidget(edt_vacina, 1, 1, 1, 3);
    g->addWidget(spbtnPesqVac, 1, 4);
    g->addWidget(ChkBoxIdade, 2, 0);
    g->addWidget(EdtIdadInic, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), selecao), 2, 2);
    g->addWidget(EdtIdadFim, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Data Emiss.:"), edtDtEmissao, selecao), 3, 0);
    g->addWidget(edtDtEmissao, 3, 1);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(gOrdem);
    opcoes->addWidget(gSexo);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkVencidas);
    marcas->addWidget(chkQuebra);
    marcas->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(selecao);
    v->addLayout(opcoes);
    v->addLayout(marcas);
    v->addWidget(prgbarEstoque);
    v->addLayout(linhaDeBotoes({btnImprime, bt_fechar}));

    connect(ck_paciente, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(ck_paciente, edt_paciente); });
    connect(ck_vacina, &QCheckBox::toggled, this, [this] { TFuncaoGeral::HabilitaEdit(ck_vacina, edt_vacina); });
    connect(ChkBoxIdade, &QCheckBox::toggled, this, [this] {
        TFuncaoGeral::HabilitaEdit(ChkBoxIdade, EdtIdadInic);
        TFuncaoGeral::HabilitaEdit(ChkBoxIdade, EdtIdadFim);
    });
    for (QLineEdit* e : {edt_paciente, edt_vacina}) e->installEventFilter(this);
    connect(spbtnPesqPac, &QPushButton::clicked, this, &TfrmSel_VacinasAtrasadas::spbtnPesqPacClick);
    connect(spbtnPesqVac, &QPushButton::clicked, this, &TfrmSel_VacinasAtrasadas::spbtnPesqVacClick);
    connect(btnImprime, &QPushButton::clicked, this, [this] {
        // EAbort ends the printing quietly at this point, so it does not travel out of the slot
        // into Qt's event handling. Other exceptions are not caught here.
        try {
            btnImprimeClick();
        } catch (const EAbort&) {
        }
    });
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// F2 in either list opens its search and is consumed. Leaving a list tidies its commas through
// AjustaVirgulas, but that event still goes on to the base class, since the field itself has to
// handle its loss of focus.
bool TfrmSel_VacinasAtrasadas::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e == edt_paciente || e == edt_vacina) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            if (e == edt_paciente) spbtnPesqPacClick();
            else spbtnPesqVacClick();
            return true;
        }
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) TFuncaoGeral::AjustaVirgulas(e);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmSel_VacinasAtrasadas::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Set at each showing, so a date typed earlier gives way to the session's date.
    edtDtEmissao->setText(TFuncaoGeral::DataSessao().toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmSel_VacinasAtrasadas::spbtnPesqPacClick()
{
    // Needed although the list is disabled while unticked, because the search button itself stays
    // enabled.
    if (!ck_paciente->isChecked()) return;
    TfrmPesquisaPacientes pesquisa(this);
    QString codigo;
    pesquisa.Pesquisa(codigo);
    // An empty codigo means that nothing was chosen, and the list keeps what it had.
    if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_paciente, codigo);
}

void TfrmSel_VacinasAtrasadas::spbtnPesqVacClick()
{
    if (!ck_vacina->isChecked()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOMEABR"), QStringLiteral("Nome da Vacina"), QString(), 280);
    const QString c = p->Pesquisa(QStringLiteral("Vacina"), QStringLiteral("COD"), QStringLiteral("NOMEABR"),
                                  QStringLiteral("Select Cod, Nomeabr from Medic where Vacina = 1 order by Nomeabr"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_vacina, c);
}

// Checks the date and lists first, then builds the SQL, and only then opens the transaction. The
// rows are read completely before rendering, so an empty result ends with a message and not with a
// blank report.
void TfrmSel_VacinasAtrasadas::btnImprimeClick()
{
    const QDate referencia = TFuncaoGeral::TextoParaData(edtDtEmissao->text());
    if (!referencia.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"), edtDtEmissao);
        return;
    }
    // The lists go through the shell's parser, which refuses a bad item.
    const QString filtroPac = TFuncaoGeral::FiltroListaMarcado(ck_paciente, QStringLiteral("p.codi_pacientes"),
                                                               edt_paciente, false);
    const QString filtroVac = TFuncaoGeral::FiltroListaMarcado(ck_vacina, QStringLiteral("v.codvacina"), edt_vacina, false);
    // The candidates are the product of the calendar and the patients; the
    // database keeps the doses not given (of any kind, counted by vaccine and
    // dose kind) that are past due (or, with "Vencidas" off, still to come)
    // by the report's month formula; they reach the report through a sort
    // of bounded memory (TFonteVacinasAtrasadas), never a dataset of them all.
    QString sql = QStringLiteral(
        "select p.codi_pacientes, p.nome_pacientes, p.nasc_pacientes, p.nume_pacientes, r.nome_ruas, b.nome_bairros, "
        "p.fone_pacientes, p.fone2, v.codvacina, v.tipo, v.idade, m.nomeabr "
        "from vacina_cal v inner join medic m on m.cod = v.codvacina "
        "inner join pacientes p on p.codi_pacientes > 0 "
        "left join ruas r on r.codi_ruas = p.codi_ruas left join bairros b on b.codi_bairros = p.codi_bairros "
        "where m.ativo = 1 and p.ativo = 'S' and p.falecido = 'N' and p.nasc_pacientes is not null");
    // The list filters go in as SQL text ahead of the conditions with parameters, and add nothing
    // to parametros.
    sql += filtroPac + filtroVac;
    QVariantList parametros;
    // The age band applies only with both ends filled in; with the box ticked and one end empty,
    // it is ignored.
    const bool porIdade = ChkBoxIdade->isChecked() && !EdtIdadInic->text().isEmpty() && !EdtIdadFim->text().isEmpty();
    if (porIdade) {
        // Age in whole blocks of 365 days, both ends included. Leap days make it turn a little
        // before the birthday: someone born on 01/01/2000 counts as 18 after 6570 days, on
        // 27/12/2017.
        sql += QStringLiteral(" and datediff(day from p.nasc_pacientes to cast(? as date)) / 365 between ? and ?");
        // The values are bound by position: the date and the two ages must come before the date
        // added for the due test, in the order of the question marks in the SQL.
        parametros << referencia << EdtIdadInic->text().toInt() << EdtIdadFim->text().toInt();
    }
    if (rgSexo->checkedId() == 1) sql += QStringLiteral(" and p.sexo_pacientes = 'M'");
    if (rgSexo->checkedId() == 2) sql += QStringLiteral(" and p.sexo_pacientes = 'F'");
    // A null kind counts as 0 on both sides. Without the coalesce, null would never equal null,
    // and a dose already given would still be listed.
    sql += QStringLiteral(" and not exists (select 1 from vacina_his vh join vacina_cal d on d.cod = vh.coddose "
                          "where vh.codpac = p.codi_pacientes and coalesce(d.codvacina, 0) = v.codvacina "
                          "and coalesce(d.tipo, 0) = coalesce(v.tipo, 0))");
    // Months of age (whole days * 12 / 365, cut toward zero) against the
    // calendar's age of the dose.
    sql += chkVencidas->isChecked()
               ? QStringLiteral(" and datediff(day from p.nasc_pacientes to cast(? as date)) * 12 / 365 > coalesce(v.idade, 0)")
               : QStringLiteral(" and datediff(day from p.nasc_pacientes to cast(? as date)) * 12 / 365 < coalesce(v.idade, 0)");
    parametros << referencia;
    // The layouts break by the vaccine's or the patient's code: each name is
    // followed by its code, so that namesakes never mix their rows.
    static const char* const ordensVac[] = {"NOMEVAC;CODVAC;NOMEPAC", "NOMEVAC;CODVAC;NOMEBAIRRO;NOMERUA", "NOMEVAC;CODVAC;NASCTO"};
    static const char* const ordensPac[] = {"NOMEPAC;CODPAC", "NOMEBAIRRO;NOMERUA;CODPAC", "NASCTO;CODPAC"};
    // checkedId() gives -1 when no button is ticked; the bound turns that into the first order and
    // keeps the index within the three entries.
    const int ordem = qBound(0, rgOrdem->checkedId(), 2);
    const QString ordenacao = QString::fromLatin1(chkQuebra->isChecked() ? ordensVac[ordem] : ordensPac[ordem]);

    // Declared before the statement and the source, so it is destroyed after them.
    auto tr = dmConexao->SQLConexao.startReadTransaction();
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    std::unique_ptr<TfrmCustomRel> rel;
    if (chkQuebra->isChecked())
        rel = std::make_unique<TfrmRel_VacinAtras_Vac>();
    else
        rel = std::make_unique<TfrmRel_VacinAtras_Pac>();
    rel->qrlTituloRel->Text = QStringLiteral("Vacinas em Atraso - ") + referencia.toString(QStringLiteral("dd/MM/yyyy"));
    // Has to come before the source is created, as its constructor takes the field names and
    // column numbers from this dataset.
    DefineCamposVacinasAtrasadas(rel->cdsPrincipal);

    // No count beforehand (it would run the whole search twice): the bar
    // only shows that the rows are being read.
    prgbarEstoque->setRange(0, 0);
    prgbarEstoque->show();
    DbStatement linhas(*tr, sql);
    linhas.bindAll(parametros);
    TFonteVacinasAtrasadas fonte(linhas, *rel->cdsPrincipal, ordenacao, referencia);
    // Runs the query and finishes the sorting or the writing of runs. The cursor is closed on
    // return, and rendering draws only on memory and the temporary file.
    const bool temLinhas = fonte.le();
    prgbarEstoque->hide();
    if (!temLinhas) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
        return;
    }
    rel->qrpPrincipalBeforePrint();
    // Render receives a source that has already been read, so its calls to next() start at the
    // first sorted row.
    const TReportDocumentPtr documento = rel->qrpPrincipal.Render(fonte);
    TReportOutput::Preview(documento, QApplication::activeWindow());
}
